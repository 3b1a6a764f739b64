#pragma once

#include "game/map/screen/MapNodeElement.h"

class ChestNode;

/// A chest on the map: hidden while locked, fading in when it appears, closed while it can be
/// opened (a tap opens it when the map lets it), open once its reward was taken.
class ChestElement : public MapNodeElement {
public:
    static ChestElement* createForNode(ChestNode* node);
    const char* className() const override { return "ChestElement"; }

    /// The chest fades in, then the node finishes its appearing.
    void playOpening() override;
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
};
