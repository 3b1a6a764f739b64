#include "game/shell/LazyFlashAnimation.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/Timeline.h"

namespace {

const char kLazyFlashAnimationTag[] = "LazyFlashAnimation";

bool takesPartIn(BaseElement* layer, const std::vector<int32_t>& clips)
{
    for (int32_t clip : clips) {
        if (layer->getTimeline(clip))
            return true;
    }
    return false;
}

/// The source's clip onto the copy when the copy lacks it, keeping the source's delegate;
/// true when the source has the clip.
bool copyClip(BaseElement* source, BaseElement* copy, int32_t index)
{
    Timeline* timeline = source->getTimeline(index);
    if (!timeline)
        return false;
    if (!copy->BaseElement::getTimeline(index)) {
        Timeline* copied = Timeline::copyWithTarget(timeline, copy, false);
        copied->delegate = timeline->delegate;
        copy->addTimelineWithIndex(copied, index);
    }
    return true;
}

/// Each named child of the copy takes the clip of the source's child of that name, down the
/// tree; true when any of those source children has the clip.
bool copyClipIntoChildren(BaseElement* source, BaseElement* copy, int32_t index)
{
    bool found = false;
    for (int32_t i = 0; i < copy->childrenCount(); ++i) {
        BaseElement* child = copy->getChild(i);
        BaseElement* match = child && child->name ? source->getChildWithName(child->name) : nullptr;
        if (!match)
            continue;
        found = copyClip(match, child, index) || found;
        found = copyClipIntoChildren(match, child, index) || found;
    }
    return found;
}

/// The layer without its timelines but with as many empty clip slots: a layer that has a slot for a clip but no
/// timeline in it hides when the clip plays, as in a full copy.
BaseElement* copyLayerWithSlots(BaseElement* layer)
{
    BaseElement* copy = layer->copy(false, false, false);
    if (layer->timelinesCount() > 0)
        copy->addTimelineWithIndex(nullptr, layer->timelinesCount() - 1);
    return copy;
}

} // namespace

LazyFlashAnimation* LazyFlashAnimation::create(int64_t resource, const std::vector<int32_t>& clips)
{
    BaseElement* prototype = ElementFactoryHooks::findLoadedElement(resource);
    if (!prototype) {
        // the line and tag of a full copy's, whose failure this is
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No loaded animation for resource %1", resource);
        return nullptr;
    }
    auto* animation = new LazyFlashAnimation();
    animation->init();
    animation->autorelease();
    animation->sourceResource = resource;
    copyPropertiesTo(prototype, animation, false, false, false);
    for (int32_t i = 0; i < prototype->childrenCount(); ++i) {
        BaseElement* layer = prototype->getChild(i);
        if (layer && takesPartIn(layer, clips))
            animation->addChild(copyLayerWithSlots(layer));
    }
    return animation;
}

LazyFlashAnimation* LazyFlashAnimation::createWithTimeline(int64_t resource, int32_t clip)
{
    return create(resource, {clip});
}

void LazyFlashAnimation::buildTimeline(int32_t index)
{
    BaseElement* prototype = ElementFactoryHooks::findLoadedElement(sourceResource);
    if (!prototype) {
        NX3::log(NX3::LogLevel::Warning, kLazyFlashAnimationTag, "Animation %1 is no longer loaded; clip %2 is not built", sourceResource,
                 index);
        return;
    }
    // built where missing, not by count: a clip played after a higher one still builds
    const bool atRoot = copyClip(prototype, this, index);
    if (!copyClipIntoChildren(prototype, this, index) && !atRoot)
        NX3::log(NX3::LogLevel::Warning, kLazyFlashAnimationTag, "No clip %1 in animation %2", index, sourceResource);
}

void LazyFlashAnimation::ensureBuilt(int32_t index)
{
    if (BaseElement::getTimeline(index))
        return;
    buildTimeline(index);
    if (Timeline* root = BaseElement::getTimeline(index))
        root->delegate = timelinesDelegate;
}

void LazyFlashAnimation::playTimeline(int32_t index)
{
    ensureBuilt(index);
    FlashAnimation::playTimeline(index);
}

Timeline* LazyFlashAnimation::getTimeline(int32_t index)
{
    ensureBuilt(index);
    return BaseElement::getTimeline(index);
}

void LazyFlashAnimation::setTimelinesDelegate(TimelineDelegate* delegate)
{
    timelinesDelegate = delegate;
    FlashAnimation::setTimelinesDelegate(delegate);
}
