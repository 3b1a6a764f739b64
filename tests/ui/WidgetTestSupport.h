#pragma once

// Touches, placement and recording delegates for the widget tests.

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <vector>

inline NX::Touch touchAt(float x, float y, int32_t id = 0)
{
    return NX::Touch{id, x, y};
}

/// A root element at (x, y) with the draw positions of its whole tree computed,
/// as the last draw would have left them.
inline void placeTree(BaseElement* root, float x, float y)
{
    root->setPosition(x, y);
    root->calculateDrawPosition(false);
    root->updateDrawPositionsRecursive(true);
}

/// A plain element of a size, autoreleased.
inline BaseElement* box(float width, float height)
{
    BaseElement* element = BaseElement::create();
    element->setSize(width, height);
    return element;
}

struct RecordingButtonDelegate : ButtonDelegate {
    void onButtonPressed(int32_t buttonId) override { pressed.push_back(buttonId); }
    std::vector<int32_t> pressed;
};

/// Records the phases of the touches that reach it (0 down, 1 up, 2 move, 3 cancel).
inline BaseElement* recordingTarget(float width, float height, std::vector<int32_t>* phases)
{
    BaseElement* element = box(width, height);
    element->setFlag(BaseElement::FLAG_TOUCH_HANDLERS, true);
    for (int32_t phase = BaseElement::TOUCH_DOWN; phase <= BaseElement::TOUCH_CANCEL; ++phase) {
        element->addTouchHandler(phase, [phases, phase](const NX::Touch&) {
            phases->push_back(phase);
            return true;
        });
    }
    return element;
}
