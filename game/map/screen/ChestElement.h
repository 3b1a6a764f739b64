#pragma once

#include "game/map/screen/MapNodeElement.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

class ChestElementParticles;
class ChestNode;

/// A chest on the map: hidden while locked, fading in when it appears, closed while it can be
/// opened (a tap opens it when the map lets it), open once its reward was taken.
class ChestElement : public MapNodeElement, public ParticleSystemDelegate {
public:
    static ChestElement* createForNode(ChestNode* node);
    const char* className() const override { return "ChestElement"; }

    /// The chest fades in with a burst of stars and its sound, then the node finishes its appearing.
    void playOpening() override;
    /// Fires a waiting burst from the chest's centre once the element has its place on screen.
    void update(float delta) override;
    /// The burst is over: it goes.
    void particleSystemFinished(ParticlesSystem* system) override;
    /// The burst of the appearing; null before it and once it is over.
    ChestElementParticles* getBurst() const { return burst; }
    /// Shows the open chest after the reward.
    void showOpened();
    bool onTouchDown(const NX::Touch& touch) override;
    bool isOpenShown() const { return openChest && openChest->visible; }

    static constexpr float kAppearingSeconds = 0.3f;

private:
    ChestElement() = default;
    void build(ChestNode* chestNode);

    ChestNode* node = nullptr;
    BaseElement* closedChest = nullptr;
    BaseElement* openChest = nullptr;
    ChestElementParticles* burst = nullptr;
    bool burstPending = false;
};
