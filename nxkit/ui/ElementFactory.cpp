/*
 * Turns a serialized element message into a tree of elements with their timelines, and fills in
 * action targets that an XML tree could only name. The message path parses the bytes, checks the
 * size of the whole tree, then builds recursively: each element gets its fields, its timelines and
 * then its children. Elements are handled with a count of 1 while building, and only the root is
 * autoreleased. The XML path gathers its unresolved actions in a list on the factory, so one
 * factory builds one such tree at a time.
 */
#include "nxkit/ui/ElementFactory.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Action.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/ActionGrouping.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZArrayOps.h"
#include "nxbuild_generated/element_serialization.pb.h"

#include <vector>

namespace {

namespace Msg = ElementSerialization;

constexpr int32_t kMaxTimelineIndex = 1023;
// the largest animation of the game holds a few hundred elements and a few thousand keyframes
constexpr size_t kMaxFileElements = 16384;
constexpr size_t kMaxFileKeyFrames = 262144;

/// Runtime track types of the serialized position, scale, color and skew tracks.
constexpr uint8_t kTrackTypes[] = {KeyFrame::TRACK_POSITION, KeyFrame::TRACK_SCALE, KeyFrame::TRACK_COLOR,
                                   KeyFrame::TRACK_SKEW};
// The entries are one byte each, so sizeof counts them. ACTION must be the number right after the
// value tracks, since those numbers index this table directly.
static_assert(sizeof(kTrackTypes) == Msg::Timeline::Track::ACTION, "one runtime type per value track");

/// Action kinds of the serialized actions SET_VISIBLE to NO_ACTION.
constexpr uint8_t kActionKinds[] = {ActionData::AC_SV, ActionData::AC_SDQ, ActionData::AC_SAP, ActionData::AC_SRC,
                                    ActionData::AC_D};

/// Count 1, owned by the caller and not in the autorelease pool: a child goes straight to its parent, so that a
/// drain after a large file visits its root, not every element of it.
BaseElement* newElementOfType(const Msg::BaseElement& message)
{
    switch (message.type()) {
    case Msg::BaseElement::FLASH_ANIMATION: {
        auto* animation = new FlashAnimation();
        animation->init();
        return animation;
    }
    case Msg::BaseElement::IMAGE: {
        Image* image = Image::alloc();
        image->initWithTexture(ImageResources::findLoadedTexture(message.texture()));
        image->setDrawQuad(ResourceId(static_cast<int64_t>(message.quad())));
        return image;
    }
    default: {
        auto* element = new BaseElement();
        element->init();
        return element;
    }
    }
}

void copyMessageFields(const Msg::BaseElement& message, BaseElement* element)
{
    // Only fields present in the message are copied. An absent one keeps what creating the element
    // gave it, where an unconditional copy would overwrite that with the message's default.
    if (message.has_name())
        element->setName(ZString::createWithUtf8(message.name().data(), static_cast<int32_t>(message.name().size())));
    if (message.has_width())
        element->width = message.width();
    if (message.has_height())
        element->height = message.height();
    if (message.has_anchor())
        element->anchor = static_cast<int8_t>(message.anchor());
    if (message.has_parent_anchor())
        element->parentAnchor = static_cast<int8_t>(message.parent_anchor());
}

void addMessageValueKeyFrame(Timeline* timeline, int32_t trackType, const Msg::Timeline::KeyFrame& frame)
{
    const float values[4] = {frame.value0(), frame.value1(), frame.value2(), frame.value3()};
    const auto transition = static_cast<uint8_t>(frame.transition());
    // trackType indexes kTrackTypes, which has no entry for ACTION; the caller has to send action
    // tracks to addActionKeyFrame instead.
    ElementFactory::addValueKeyFrame(timeline, kTrackTypes[trackType], values, transition, frame.time());
}

void addActionKeyFrame(ActionGrouping& grouping, BaseElement* element, const Msg::Timeline::KeyFrame& frame)
{
    const int32_t action = frame.action();
    // The action number comes from the file, so it is checked before it indexes the table; one
    // outside the range gives kind 0.
    const uint8_t kind = action >= 0 && action <= Msg::Timeline::KeyFrame::NO_ACTION ? kActionKinds[action] : 0;
    grouping.add(Action::createAction(element, kind, frame.value0(), frame.value1(), 0, 0), frame.time());
}

/// False, logged, when the message holds more elements or keyframes than one tree is built of.
bool withinLimits(const Msg::BaseElement& root)
{
    size_t elements = 0;
    size_t keyFrames = 0;
    // An explicit stack of pending messages replaces recursion, so deep nesting costs no call
    // stack here. The pointers lead into root, which is not changed during the walk.
    std::vector<const Msg::BaseElement*> open = {&root};
    // Stops as soon as a limit is passed instead of walking the rest. Exactly 16384 elements still
    // pass: the stack is empty by then, while a further one would raise the count to 16385 and end
    // the loop.
    while (!open.empty() && elements <= kMaxFileElements && keyFrames <= kMaxFileKeyFrames) {
        const Msg::BaseElement* message = open.back();
        open.pop_back();
        ++elements;
        for (const Msg::Timeline& timeline : message->timelines()) {
            for (const Msg::Timeline::Track& track : timeline.tracks())
                keyFrames += static_cast<size_t>(track.key_frames_size());
        }
        for (const Msg::BaseElement& child : message->children())
            open.push_back(&child);
    }
    if (elements <= kMaxFileElements && keyFrames <= kMaxFileKeyFrames)
        return true;
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Element data holds more than %1 elements or %2 keyframes; not built",
             kMaxFileElements, kMaxFileKeyFrames);
    return false;
}

} // namespace

// PostLinkData

PostLinkData* PostLinkData::create(Action* action, const ZString* name)
{
    auto* data = new PostLinkData();
    data->initWithSlot(action, name);
    data->autorelease();
    return data;
}

PostLinkData* PostLinkData::initWithSlot(Action* action, const ZString* newName)
{
    ZObject::init();
    // Retained before the old slot is released, so that an action already held there survives
    // being set again.
    if (action)
        action->retain();
    zReleaseAndSet(slot, action);
    // The link owns the count of this copy and gives it back in dealloc; a missing name stays
    // null.
    ZString* copied = newName ? newName->copy() : nullptr;
    zReleaseAndSet(name, copied);
    return this;
}

void PostLinkData::dealloc()
{
    zReleaseAndSet(slot, static_cast<Action*>(nullptr));
    zReleaseAndSet(name, static_cast<ZString*>(nullptr));
    ZObject::dealloc();
}

// ElementFactory

ElementFactory* ElementFactory::create()
{
    auto* factory = new ElementFactory();
    factory->init();
    factory->autorelease();
    return factory;
}

ElementFactory* ElementFactory::init()
{
    ZObject::init();
    // createWithPostLink and createXmlAction use this list without a null check, so init has to
    // run before either of them.
    zReleaseAndSet(postLinks, (new ZArray<PostLinkData>())->init());
    return this;
}

void ElementFactory::dealloc()
{
    zReleaseAndSet(postLinks, static_cast<ZArray<PostLinkData>*>(nullptr));
    ZObject::dealloc();
}

BaseElement* ElementFactory::createElementFromData(const ZData* data)
{
    Msg::BaseElement message;
    // Neither missing data nor a parse error ends the call: both are logged, and an element is
    // returned in every case.
    if (!data) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Element made from no data");
    } else if (!message.ParseFromArray(data->bytes, data->length)) {
        // What parsed before the error is still built.
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Element data of %1 bytes did not parse completely",
                 data->length);
    }
    // past the limits an empty element stands in, as for no data
    return createElementFromMessage(withinLimits(message) ? message : Msg::BaseElement());
}

BaseElement* ElementFactory::createElementFromMessage(const Msg::BaseElement& message)
{
    BaseElement* element = newElementFromMessage(message);
    // The one autorelease of the message path. The recursion calls newElementFromMessage directly,
    // so the children are owned by their parents alone.
    element->autorelease();
    return element;
}

BaseElement* ElementFactory::newElementFromMessage(const Msg::BaseElement& message)
{
    BaseElement* element = newElementOfType(message);
    copyMessageFields(message, element);
    // An empty timeline message arrives here as null and is still passed on with its index.
    for (const Msg::Timeline& timeline : message.timelines())
        storeTimeline(element, createTimelineFromMessage(timeline, element), timeline.index());
    for (const Msg::BaseElement& childMessage : message.children()) {
        BaseElement* child = newElementFromMessage(childMessage);
        child->independentTimelines = false;
        // a new element has no gaps among its children: the end is the first free slot, found without a search
        element->addChildAtEnd(child);
        // Gives up the count that newElementFromMessage returned, which leaves the parent as the
        // child's owner.
        child->release();
    }
    // Has to follow the loops above: the first timeline and the children must be in place before
    // its start can be shown.
    if (message.type() == Msg::BaseElement::FLASH_ANIMATION)
        static_cast<FlashAnimation*>(element)->showTimelineStart(0);
    // Matches names that begin with the prefix, such as "bl_glow". A shorter or empty name
    // compares unequal, and position 0 is valid even for an empty string.
    if (message.name().compare(0, 3, "bl_") == 0)
        element->blendingMode = BLENDING_ADDITIVE;
    return element;
}

Timeline* ElementFactory::createTimelineFromMessage(const Msg::Timeline& message, BaseElement* element)
{
    if (message.empty())
        return nullptr;
    Timeline* timeline = Timeline::createWithMaxKeyFrames(20);
    timeline->stepDuration = message.step_duration();
    // The group time runs on across tracks.
    ActionGrouping grouping(timeline);
    for (const Msg::Timeline::Track& track : message.tracks()) {
        grouping.beginTrack();
        for (const Msg::Timeline::KeyFrame& frame : track.key_frames()) {
            // Action frames pass through the grouping, while value frames go to the timeline
            // directly with their own times.
            if (track.type() == Msg::Timeline::Track::ACTION)
                addActionKeyFrame(grouping, element, frame);
            else
                addMessageValueKeyFrame(timeline, track.type(), frame);
        }
    }
    // The grouping is finished before the tracks are shrunk, so that shrinking sees the final set
    // of keyframes.
    grouping.finish();
    // loaded animations keep their timelines for good: a track's first room is for 20 keyframes, most hold a few
    timeline->shrinkTracks();
    return timeline;
}

BaseElement* ElementFactory::createWithPostLink(const XMLNode* root)
{
    // A direct call of createElementFromXml can leave links behind; they belong to another tree
    // and must not be resolved against this one.
    zArrayRemoveAll(postLinks);
    BaseElement* element = createElementFromXml(root);
    for (int32_t i = 0; element && i <= postLinks->lastIndex; ++i) {
        PostLinkData* link = postLinks->items[i];
        // The search starts at the root, so an action may name an element that stands anywhere
        // below it, before or after the action's own element.
        if (link && link->slot)
            link->slot->target = element->getChildWithName(link->name);
    }
    // The actions need not stay alive for the next tree.
    zArrayRemoveAll(postLinks);
    return element;
}

void ElementFactory::addValueKeyFrame(Timeline* timeline, uint8_t trackType, const float values[4],
                                      uint8_t transition, float time)
{
    // Position, scale and skew use two components. For a rotation with the values 90, 5, 0, 0 only
    // the 90 is copied, and the 5 never reaches the keyframe.
    int32_t used = 2;
    if (trackType == KeyFrame::TRACK_ROTATION)
        used = 1;
    else if (trackType == KeyFrame::TRACK_COLOR)
        used = 4;
    KeyFrameValue value{};
    for (int32_t i = 0; i < used; ++i)
        value.f[i] = values[i];
    timeline->addKeyFrame(KeyFrame(trackType, transition, value, false, time));
}

void ElementFactory::storeTimeline(BaseElement* element, Timeline* timeline, int32_t index)
{
    // Index 1023 is still stored and 1024 is refused. The function takes over no count from its
    // caller, so a refused timeline is freed by the caller's own release or by the autorelease
    // pool.
    if (index < 0 || index > kMaxTimelineIndex) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Element file timeline index %1 ignored", index);
        return;
    }
    element->addTimelineWithIndex(timeline, index);
}
