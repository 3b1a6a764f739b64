/*
 * Builds ready-made animations from key frames whose times are each counted from the frame before.
 * The fades are attached to the element at fixed indices, while the pulse is only returned.
 */
#include "game/widgets/ElementTimelines.h"

#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

namespace {

constexpr uint8_t kLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
constexpr uint8_t kEaseInOut = KeyFrame::FRAME_TRANSITION_EASE_IN_OUT;
constexpr float kFadeSeconds = 0.5f;

Timeline* fade(BaseElement* element, float from, float to, bool touchable)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(3);
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, from, kLinear, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, to, kLinear, kFadeSeconds));
    // Zero seconds after the fade's end, so touchability changes last: an element fading out still
    // takes touches during the half second.
    timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_ST, 0.0f, touchable ? 1.0f : 0.0f, 0.0f));
    return timeline;
}

} // namespace

void addFadeTimelines(BaseElement* element)
{
    element->addTimelineWithIndex(fade(element, 1.0f, 0.0f, false), 0);
    element->addTimelineWithIndex(fade(element, 0.0f, 1.0f, true), 1);
}

Timeline* createPulseTimeline(BaseElement* element)
{
    // The scale is read once, here; a later change to the element's scale does not reach the
    // timeline.
    const float sx = element ? element->scaleX : 1.0f;
    const float sy = element ? element->scaleY : 1.0f;
    Timeline* timeline = Timeline::createWithMaxKeyFrames(5);
    // The cycle also ends on this scale, so the replay starts without a jump and this second is a
    // rest.
    timeline->addKeyFrame(KeyFrame::makeScale(sx, sy, kLinear, 1.0f));
    // Factors apply to the element's own scale: with a scaleX of 0.5 this frame reaches 0.58.
    timeline->addKeyFrame(KeyFrame::makeScale(1.16f * sx, 0.9f * sy, kEaseInOut, 0.2f));
    timeline->addKeyFrame(KeyFrame::makeScale(0.8f * sx, 1.27f * sy, kEaseInOut, 0.13f));
    timeline->addKeyFrame(KeyFrame::makeScale(1.07f * sx, 0.95f * sy, kEaseInOut, 0.16f));
    timeline->addKeyFrame(KeyFrame::makeScale(sx, sy, kEaseInOut, 0.13f));
    timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    return timeline;
}
