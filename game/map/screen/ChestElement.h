#pragma once

#include "game/map/screen/GraphElement.h"
#include "nxkit/ui/ParticleSystemDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

class ChestElementParticles;
class ChestNode;
class FlashAnimation;

/// A chest on the map, drawn from the chests' element file by its size: hidden while locked, fading in with a burst
/// of stars when it appears, closed while it can be opened (a tap opens it when the map lets it), open with its
/// treasure once its reward was taken, until the reward's popup has gone.
class ChestElement : public GraphElement, public ParticleSystemDelegate, public TimelineDelegate {
public:
    static ChestElement* createForNode(ChestNode* node);
    const char* className() const override { return "ChestElement"; }

    /// The closed chest's appearing with a burst of stars and its sound; its end finishes the node's appearing.
    void playOpening() override;
    void timelineFinished(Timeline* timeline) override;
    /// Fires a waiting burst from the chest's centre once the element has its place on screen.
    void update(float delta) override;
    /// The burst is over: it goes.
    void particleSystemFinished(ParticlesSystem* system) override;
    /// Shows the open chest after the reward.
    void showOpened();
    /// The reward was taken away: the open chest shows empty.
    void hideTreasure();
    bool onTouchDown(const NX::Touch& touch) override;

    bool isOpenShown() const { return openShown; }
    FlashAnimation* getChestAnimation() const { return chestAnimation; }
    /// The burst of the appearing; null before it and once it is over.
    ChestElementParticles* getBurst() const { return burst; }

    /// The length of a closed part's timeline in the element file.
    static constexpr float kAppearingSeconds = 0.3f;
    static constexpr float kWidth = 140.0f;
    static constexpr float kHeight = 100.0f;

private:
    ChestElement() = default;
    void build(ChestNode* chestNode);
    /// The artwork's part (and timeline) of that number in place of the shown one, posed at its start.
    void showPart(int32_t part);
    int32_t closedPart() const;

    ChestNode* node = nullptr;
    FlashAnimation* chestAnimation = nullptr;
    ChestElementParticles* burst = nullptr;
    bool burstPending = false;
    bool openShown = false;
};
