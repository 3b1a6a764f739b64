/*
 * Drives a toggle as a small state machine whose phases are timelines on registered elements. A
 * touch down plays Pressed, sliding out plays Cancelled, and a release inside tells the delegate
 * and then toggles, which plays SwitchingOn. This class is the delegate of the registered
 * timelines, so the end of SwitchingOn comes back to it and starts On. Initialise first, then
 * register the elements; a phase played earlier reaches nothing.
 */
#include "game/widgets/AnimatedToggleButtonEx2.h"

#include "game/widgets/TapSound.h"
#include "nxkit/core/RGBAColor.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Touch.h"

#include <GLES2/gl2.h>

namespace {

// The -1 test comes first, so an unused phase never reaches the timeline lookup.
bool hasTimeline(BaseElement* element, int32_t index)
{
    return index != -1 && element->getTimeline(index) != nullptr;
}

} // namespace

AnimatedToggleButtonEx2* AnimatedToggleButtonEx2::alloc()
{
    return new AnimatedToggleButtonEx2();
}

void AnimatedToggleButtonEx2::dealloc()
{
    // The map holds plain pointers to descendants, so it is emptied before the base class tears
    // down.
    animatedElements.clear();
    BaseElement::dealloc();
}

AnimatedToggleButtonEx2* AnimatedToggleButtonEx2::initWithElement(BaseElement* element, int32_t id)
{
    if (!BaseElement::init())
        return nullptr;
    buttonId = id;
    setSize(element->width, element->height);
    element->setAnchors(CENTER, CENTER);
    addChild(element);
    delegate = nullptr;
    showTouchArea = false;
    switchedOn = false;
    setTouchAreaIncrease(0.0f, 0.0f, 0.0f, 0.0f);
    return this;
}

void AnimatedToggleButtonEx2::addAnimatedElement(BaseElement* element, int32_t pressedIndex, int32_t switchOn,
                                                 int32_t on, int32_t switchOff, int32_t cancelled)
{
    const std::array<int32_t, PhaseCount> indices = {pressedIndex, switchOn, on, switchOff, cancelled};
    animatedElements[element] = indices;
    for (int32_t index : indices) {
        // Each existing timeline reports its end here; without this, SwitchingOn would finish and
        // On would never start.
        if (hasTimeline(element, index))
            element->getTimeline(index)->delegate = this;
    }
    if (hasTimeline(element, on))
        element->getTimeline(on)->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
}

void AnimatedToggleButtonEx2::playState(int32_t phase)
{
    for (const auto& [element, indices] : animatedElements) {
        // Stopping comes before the index test, so an element with no timeline for this phase
        // still leaves the previous one.
        element->stopActiveTimelines();
        if (hasTimeline(element, indices[phase]))
            element->playTimeline(indices[phase]);
    }
}

void AnimatedToggleButtonEx2::toggle()
{
    // The phase is chosen from the old state, then the flag flips: from off, SwitchingOn plays and
    // `switchedOn` becomes true. The delegate is not told here, so an owner can switch the toggle
    // off without hearing its own call back.
    playState(switchedOn ? SwitchingOff : SwitchingOn);
    switchedOn = !switchedOn;
}

void AnimatedToggleButtonEx2::setTouchAreaIncrease(float left, float right, float top, float bottom)
{
    paddingLeft = left;
    paddingRight = right;
    paddingTop = top;
    paddingBottom = bottom;
}

// Rotation and scale are not applied: the toggles sit upright in their screens.
AnimatedToggleButtonEx2::TouchRect AnimatedToggleButtonEx2::touchRect() const
{
    const float left = drawX - paddingLeft;
    const float top = drawY - paddingTop;
    // The left and top paddings are added back because `left` and `top` already had them
    // subtracted. With drawX 100, width 50, left padding 10 and right padding 5, the rectangle
    // runs from 90 to 155.
    return {left, top, left + paddingLeft + width + paddingRight, top + paddingTop + height + paddingBottom};
}

bool AnimatedToggleButtonEx2::isInside(const NX::Touch& touch) const
{
    const TouchRect rect = touchRect();
    // Right and bottom edges are exclusive, so a touch exactly on them is outside.
    return touch.x >= rect.left && touch.y >= rect.top && touch.x < rect.right && touch.y < rect.bottom;
}

bool AnimatedToggleButtonEx2::onTouchDown(const NX::Touch& touch)
{
    pressed = isInside(touch);
    if (!pressed)
        return false;
    // A toggle that is on refuses the touch and clears `pressed`, so the matching release cannot
    // toggle it off.
    if (switchedOn) {
        pressed = false;
        return false;
    }
    playState(Pressed);
    return true;
}

bool AnimatedToggleButtonEx2::onTouchMove(const NX::Touch& touch)
{
    // Sliding out ends the press for good: coming back inside does not set `pressed` again, and
    // the release then clicks nothing.
    if (pressed && !isInside(touch)) {
        pressed = false;
        playState(Cancelled);
    }
    return pressed;
}

bool AnimatedToggleButtonEx2::onTouchUp(const NX::Touch& touch)
{
    if (pressed) {
        pressed = false;
        // the owner hears the press before the toggle switches, as a button's delegate would
        if (delegate)
            delegate->onButtonPressed(buttonId);
        toggle();
        playTapSound();
    }
    return isInside(touch);
}

void AnimatedToggleButtonEx2::timelineFinished(Timeline* timeline)
{
    // Looks for the element that owns the timeline. With several elements registered, the first
    // SwitchingOn to end moves them all to On; ends of other phases change nothing.
    for (const auto& [element, indices] : animatedElements) {
        const int32_t index = element->getTimelineIndex(timeline);
        if (index == -1)
            continue;
        if (index == indices[SwitchingOn])
            playState(On);
        return;
    }
}

void AnimatedToggleButtonEx2::draw()
{
    BaseElement::draw();
    if (!showTouchArea)
        return;
    const TouchRect rect = touchRect();
    const float corners[] = {rect.left, rect.top, rect.right, rect.top, rect.right, rect.bottom, rect.left, rect.bottom};
    // Blending is switched off so the rectangle is drawn solid, and switched back on only if it
    // was on before.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    glDisable(GL_BLEND);
    drawSolidVertices(corners, 4, GL_TRIANGLE_FAN, RGBAColor{0.3f, 0.3f, 0.3f, 1.0f});
    if (blending)
        glEnable(GL_BLEND);
}
