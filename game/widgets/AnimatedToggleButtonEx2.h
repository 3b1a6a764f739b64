#pragma once

#include "nxkit/ui/TimelineDelegate.h"
#include "nxkit/ui/ToggleButton.h"

#include <array>
#include <cstdint>
#include <map>

/// A toggle drawn by one element whose registered descendants play one timeline
/// per phase. Only a touch switches it on; its owner switches it off with toggle.
class AnimatedToggleButtonEx2 : public ToggleButton, public TimelineDelegate {
public:
    /// The timeline each registered element plays, by phase.
    enum Phase : int32_t { Pressed = 0, SwitchingOn = 1, On = 2, SwitchingOff = 3, Cancelled = 4, PhaseCount = 5 };

    /// Constructed, count 1, not initialised.
    static AnimatedToggleButtonEx2* alloc();

    void dealloc() override;
    const char* className() const override { return "AnimatedToggleButtonEx2"; }
    /// The element's size; element is its only child, centred.
    AnimatedToggleButtonEx2* initWithElement(BaseElement* element, int32_t id);
    /// Timeline indices per phase, -1 for none; replaces an earlier registration
    /// of the element. The "on" timeline loops. Plays nothing.
    void addAnimatedElement(BaseElement* element, int32_t pressed, int32_t switchOn, int32_t on, int32_t switchOff,
                            int32_t cancelled);
    /// Stops every registered element's timelines and plays its timeline of the phase.
    void playState(int32_t phase);

    void draw() override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    /// Widens the touch rectangle.
    void setTouchAreaIncrease(float left, float right, float top, float bottom) override;
    void toggle() override;
    bool isToggled() override { return switchedOn; }
    /// The end of a switching-on timeline starts the looping "on" one.
    void timelineFinished(Timeline* timeline) override;

    /// Draws the touch rectangle; a development aid.
    bool showTouchArea = false;
    bool switchedOn = false;
    bool pressed = false;
    /// Elements are not retained: they are the toggle's own descendants.
    std::map<BaseElement*, std::array<int32_t, PhaseCount>> animatedElements;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

private:
    struct TouchRect {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    TouchRect touchRect() const;
    bool isInside(const NX::Touch& touch) const;
};
