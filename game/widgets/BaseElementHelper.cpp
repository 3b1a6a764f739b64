/*
 * Reads transforms by walking up the parent chain, and plants delayed calls as timelines. Bounds
 * build on the accumulated scale, and the centre builds on the bounds.
 */
#include "game/widgets/BaseElementHelper.h"

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

namespace BaseElementHelper {

float getAbsoluteRotation(const BaseElement* element)
{
    float rotation = element->rotation;
    // The sum is not wrapped to one turn: 270 under a parent at 180 gives 450.
    for (const BaseElement* e = element->parent; e; e = e->parent)
        rotation += e->rotation;
    return rotation;
}

Vector getAccumulatedScale(const BaseElement* element)
{
    Vector scale{element->scaleX, element->scaleY};
    for (const BaseElement* e = element->parent; e; e = e->parent) {
        scale.x *= e->scaleX;
        scale.y *= e->scaleY;
    }
    return scale;
}

Rect getScaledBounds(const BaseElement* element)
{
    const Vector scale = getAccumulatedScale(element);
    const float w = element->width * scale.x;
    const float h = element->height * scale.y;
    // Half the growth goes to each side: width 100 at scale 1.5 gives 150, starting 25 left of
    // `drawX`.
    return Rect{element->drawX - (w - element->width) * 0.5f, element->drawY - (h - element->height) * 0.5f, w, h};
}

Vector getCenter(const BaseElement* element)
{
    const Rect r = getScaledBounds(element);
    return Vector{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

int32_t setDeferredTimlineCommand(BaseElement* element, float delay, int32_t index,
                                  const std::function<void(float)>& command)
{
    const std::function<void(float)> nothing = [](float) {};
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nothing, nothing, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    // The delay sits on the second keyframe, and `nothing` fills the callback places that have no
    // work.
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nothing, command, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, delay));
    // An occupied slot is emptied before the new timeline goes in. An index outside the range,
    // such as -1, falls through to `addTimeline`, so use the returned slot to play it.
    if (index >= 0 && index < element->timelinesCount()) {
        if (element->getTimeline(index))
            element->removeTimeline(index);
        element->addTimelineWithIndex(timeline, index);
        return index;
    }
    return element->addTimeline(timeline);
}

} // namespace BaseElementHelper
