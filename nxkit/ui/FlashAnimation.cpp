/*
 * Makes animations by copying a loaded prototype, whole or with chosen layers, and passes each
 * clip operation on to the layers. Clips are timeline indices shared by the animation and its
 * children, so playing one index starts it on the element itself and then on each child that is
 * not marked independent. Looping and start poses are built from the same play and stop calls.
 * Child slots may be null, so the loops check each one.
 */
#include "nxkit/ui/FlashAnimation.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZArrayOps.h"

namespace {

BaseElement* prototypeOf(int64_t resource)
{
    BaseElement* prototype = ElementFactoryHooks::findLoadedElement(resource);
    if (!prototype)
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No loaded animation for resource %1", resource);
    return prototype;
}

/// Whether the layer has a timeline in any of the clips.
bool takesPartIn(BaseElement* layer, const std::vector<int32_t>& clips)
{
    // One match is enough, and an empty clip list matches no layer.
    for (int32_t clip : clips) {
        if (layer->getTimeline(clip))
            return true;
    }
    return false;
}

} // namespace

FlashAnimation* FlashAnimation::create()
{
    auto* animation = new FlashAnimation();
    animation->init();
    animation->autorelease();
    return animation;
}

BaseElement* FlashAnimation::createCopyOfResource(int64_t resource, bool shareActionData)
{
    BaseElement* prototype = prototypeOf(resource);
    return prototype ? prototype->copy(true, true, shareActionData) : nullptr;
}

FlashAnimation* FlashAnimation::createFromResource(int64_t resource, bool shareActionData,
                                                   const std::vector<int32_t>& clips)
{
    BaseElement* prototype = prototypeOf(resource);
    if (!prototype)
        return nullptr;
    FlashAnimation* result = create();
    // Children are left out of this copy because the loop below adds only the wanted layers.
    copyPropertiesTo(prototype, result, false, true, shareActionData);
    ZArray<BaseElement>* layers = prototype->getChildren();
    for (int32_t i = 0; i <= layers->lastIndex; ++i) {
        BaseElement* layer = layers->items[i];
        // With clips 0 and 2, a layer that has only timeline 2 is copied once, and a layer that
        // has only timeline 1 is left out.
        if (layer && takesPartIn(layer, clips))
            result->addChild(layer->copy(true, true, shareActionData));
    }
    return result;
}

FlashAnimation* FlashAnimation::createFromResourceWithChildren(int64_t resource, const std::vector<int32_t>& clips)
{
    return createFromResource(resource, true, clips);
}

FlashAnimation* createAnimationParts(int64_t resource, std::initializer_list<int32_t> clips)
{
    return FlashAnimation::createFromResourceWithChildren(resource, std::vector<int32_t>(clips));
}

void FlashAnimation::draw()
{
    if (!drawBatched) {
        BaseElement::draw();
        return;
    }
    // Quads of the whole subtree are collected between begin and flush, so the flush has to come
    // after the base draw.
    beginDrawBatch();
    BaseElement::draw();
    flushDrawBatch();
}

void FlashAnimation::hideLayersWithoutClip(int32_t index)
{
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* layer = children->items[i];
        // The range test comes before getTimeline. For clip 3, a layer with two slots is left as
        // it is, while one with five slots and an empty slot 3 is hidden. Nothing here makes a
        // hidden layer visible again.
        if (layer && index >= 0 && index < layer->timelinesCount() && !layer->getTimeline(index))
            layer->visible = false;
    }
}

void FlashAnimation::playTimeline(int32_t index)
{
    // Layers are hidden before any timeline starts, so a timeline that changes visibility as it
    // starts has the last word.
    hideLayersWithoutClip(index);
    BaseElement::playTimeline(index);
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child && !child->independentTimelines)
            child->playTimelineRecursive(index);
    }
}

BaseElement* FlashAnimation::playTimelineWithLoopType(int32_t index, uint8_t loopType)
{
    // The loop type is set first so that the clip already has it when it starts.
    setTimelineLoopTypeForClip(index, loopType);
    playTimeline(index);
    return this;
}

void FlashAnimation::pauseTimeline(int32_t index)
{
    pauseTimelineRecursive(index);
}

void FlashAnimation::stopTimeline(int32_t index)
{
    BaseElement::stopTimeline(index);
    for (int32_t i = 0; i <= children->lastIndex; ++i) {
        BaseElement* child = children->items[i];
        if (child && !child->independentTimelines)
            child->stopTimelineRecursive(index);
    }
}

BaseElement* FlashAnimation::copy(bool copyChildren, bool copyTimelines, bool shareActionData)
{
    FlashAnimation* animation = create();
    copyPropertiesTo(this, animation, copyChildren, copyTimelines, shareActionData);
    // This field belongs to this class, so it is carried over separately from the shared element
    // properties.
    animation->drawBatched = drawBatched;
    return animation;
}

void FlashAnimation::setTimelineLoopTypeForClip(int32_t index, uint8_t loopType)
{
    setTimelineLoopTypeRecursive(index, loopType);
}

void FlashAnimation::setTimelinesDelegate(TimelineDelegate* delegate)
{
    for (int32_t i = 0; i <= timelines->lastIndex; ++i) {
        if (Timeline* timeline = timelines->items[i])
            timeline->delegate = delegate;
    }
}

void FlashAnimation::showTimelineStart(int32_t index)
{
    // Other clips are stopped first so that they cannot overwrite the pose. Playing and stopping
    // at once leaves the layers where the clip begins.
    stopActiveTimelines();
    playTimeline(index);
    stopTimeline(index);
}

void FlashAnimation::replaceChildWithImage(const ZString* name, bool, ResourceId quad)
{
    BaseElement* child = getChildWithName(name);
    if (!child || !child->parent)
        return;
    Image* image = Image::createWithQuad(quad);
    // The child must still be alive here, because its properties, children and timelines are read
    // from it. The array swap that releases it therefore comes last.
    copyPropertiesTo(child, image, true, true, false);
    BaseElement* parent = child->parent;
    // The image goes straight into the array slot and not through addChild, so its parent link is
    // set by hand.
    image->parent = parent;
    // The array releases the child it replaces.
    parent->children->setObjectAtIndex(image, zArrayIndexOf(parent->children, child));
}
