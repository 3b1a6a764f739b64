#pragma once

#include "game/map/screen/MapNodeElement.h"

class GatesNode;

/// A gate on the map: a closed door until the gate opens, then an open one.
class GatesElement : public MapNodeElement {
public:
    static GatesElement* createForNode(GatesNode* node);
    const char* className() const override { return "GatesElement"; }

    /// The closed door fades out over the open one, then the node finishes its opening.
    void playOpening() override;

    bool isOpenShown() const { return openDoor && openDoor->visible && !(closedDoor && closedDoor->visible); }

    static constexpr float kOpeningSeconds = 0.5f;

private:
    GatesElement() = default;
    void build(GatesNode* gatesNode);

    GatesNode* node = nullptr;
    BaseElement* closedDoor = nullptr;
    BaseElement* openDoor = nullptr;
};
