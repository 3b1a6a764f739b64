#pragma once

#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>

class RichText;
class ZString;

enum class SwitchButtonState : int32_t { Left = 0, Right = 1 };

/// The two-position slider of the video screen: a track with a title on each side and a knob that carries the
/// current side's title. A tap sends the knob to the other side, a drag moves it, and a release slides it to an
/// end; the owner hears the side it ends on.
class SwitchButton : public BaseElement {
public:
    /// Autoreleased; null when the element cannot be made.
    static SwitchButton* create(ZString* leftTitle, ZString* rightTitle);

    const char* className() const override { return "SwitchButton"; }
    void dealloc() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;

    /// Starts on the left, which is not reported.
    virtual SwitchButton* initWithTitles(ZString* leftTitle, ZString* rightTitle);
    /// Puts the knob at that end, ends any drag or slide and reports the side.
    void setState(SwitchButtonState newState);
    SwitchButtonState getState() const { return state; }

    /// Called from `setState` only; may be empty.
    std::function<void(SwitchButtonState)> onStateChanged;

    enum DragState : int32_t { Idle = 0, Pressed = 1, Dragging = 2, Sliding = 3 };

    // Read by tests.
    BaseElement* knob = nullptr;
    RichText* knobLabel = nullptr;
    RichText* leftLabel = nullptr;
    RichText* rightLabel = nullptr;
    float minKnobX = 0.0f;
    float maxKnobX = 0.0f;
    int32_t dragState = Idle;
    float velocity = 0.0f;

private:
    RichText* createSideLabel(ZString* title, ResourceId box);

    TextLabelBuilder labelBuilder;
    float dragOffsetX = 0.0f;
    float touchStartX = 0.0f;
    float touchStartY = 0.0f;
    /// Retained.
    ZString* leftTitle = nullptr;
    ZString* rightTitle = nullptr;
    SwitchButtonState state = SwitchButtonState::Left;
    float dragTime = 0.0f;
};
