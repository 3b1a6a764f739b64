#pragma once

#include "game/map/screen/MapNodeElement.h"

class GatesNode;

/// A gate on the map: a closed door with the medals it asks for until the gate opens, then an
/// open one. A waiting gate counts its wait down and tries to open when it runs out.
class GatesElement : public MapNodeElement {
public:
    static GatesElement* createForNode(GatesNode* node);
    const char* className() const override { return "GatesElement"; }

    /// The closed door fades out over the open one, then the node finishes its opening.
    void playOpening() override;
    /// Layer 0 the doors, layer 1 the medal label alone, above every node.
    void drawLayer(int32_t layer) override;
    BaseElement* getMedalLabel() const { return medalLabel; }
    /// A touch on the gate is always taken; the node decides whether its popup shows.
    bool onTouchDown(const NX::Touch& touch) override;

    bool isOpenShown() const { return openDoor && openDoor->visible && !(closedDoor && closedDoor->visible); }

    static constexpr float kOpeningSeconds = 0.5f;

private:
    GatesElement() = default;
    void build(GatesNode* gatesNode);
    void startCountdown();

    GatesNode* node = nullptr;
    BaseElement* closedDoor = nullptr;
    BaseElement* openDoor = nullptr;
    BaseElement* medalLabel = nullptr;
};
