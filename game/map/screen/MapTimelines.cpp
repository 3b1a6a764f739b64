/*
 * Helpers that fill a timeline from a list of key frames, wrap a callback as a key frame, and make
 * an image anchored at its centre.
 */
#include "game/map/screen/MapTimelines.h"

#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"

int32_t addMapTimeline(BaseElement* element, std::initializer_list<KeyFrame> keyFrames, uint8_t loopType)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(static_cast<int32_t>(keyFrames.size()));
    for (const KeyFrame& keyFrame : keyFrames)
        timeline->addKeyFrame(keyFrame);
    timeline->setTimelineLoopType(loopType);
    return element->addTimeline(timeline);
}

KeyFrame callAfter(float seconds, std::function<void()> done)
{
    // `done` is captured by copy, so it outlives this call; an empty one would throw when invoked.
    return KeyFrame::makeCallbacks(nullptr, [done](float) { done(); }, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE,
                                   seconds);
}

BaseElement* createCentredImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    // A null image is passed on as null, so callers must check.
    if (image)
        image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return image;
}
