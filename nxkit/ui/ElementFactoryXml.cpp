/*
 * Builds the same kind of element tree from XML nodes. A node's name picks the element, its
 * attributes are applied through a table of handlers, and its child nodes become either timelines
 * or, by recursion, child elements. Track and sequence texts are split into keyframes; value
 * keyframes go to the timeline one by one, and the actions of action tracks through a grouping. An
 * action aimed at another element is left without a target and noted in postLinks, which
 * createWithPostLink resolves after the whole tree is built. Calling createElementFromXml alone
 * therefore leaves such actions unresolved.
 */
#include "nxkit/ui/ElementFactory.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Action.h"
#include "nxkit/ui/ActionData.h"
#include "nxkit/ui/ActionGrouping.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Track.h"

#include <map>
#include <string>

namespace {

/// Per-track keyframe room an XML timeline may ask for.
constexpr int32_t kMaxKeyFrames = 4096;

using AttributeHandler = void (*)(const XMLNode* node, const ZString* key, const ZString* value, BaseElement* e);

ZString* text(const char* bytes)
{
    return ZString::createWithCString(bytes);
}

ZArray<ZString>* split(const ZString* string, const char* separator)
{
    return string->componentsSeparatedByString(text(separator));
}

/// The piece's value, 0 when the list has no such piece.
float floatPiece(const ZArray<ZString>* pieces, int32_t index)
{
    const ZString* piece = pieces->objectAtIndex(index);
    return piece ? piece->floatValue() : 0.0f;
}

bool isNamed(const XMLNode* node, const char32_t* name)
{
    // A null or nameless node matches nothing, so callers may pass children unchecked. The
    // comparison is exact, including upper and lower case.
    return node && node->name && node->name->getText() == name;
}

float floatOf(const XMLNode* node, const ZString* key)
{
    return node->getFloatAttribute(key, 0.0f);
}

bool boolOf(const XMLNode* node, const ZString* key)
{
    // Flags are written as numbers: any value but 0 is true, and a missing attribute is false.
    return node->getIntAttribute(key, 0) != 0;
}

void setColor(const ZString* value, BaseElement* e)
{
    // Missing pieces read as 0, the alpha included: "1,0.5,0" gives a colour with alpha 0, so a
    // visible colour has to spell out all four.
    const ZArray<ZString>* pieces = split(value, ",");
    e->color = RGBAColor{floatPiece(pieces, 0), floatPiece(pieces, 1), floatPiece(pieces, 2), floatPiece(pieces, 3)};
}

const std::map<std::u32string, AttributeHandler>& attributeHandlers()
{
    using N = const XMLNode*;
    using K = const ZString*;
    // Built once, on the first call. All handlers share one signature: those for numbers read the
    // node again by key to get a typed value, and those for strings take the value as it is. Keys
    // are case-sensitive, so "Scale" and "scaleX" are separate entries.
    static const std::map<std::u32string, AttributeHandler> handlers = {
        {U"name", [](N, K, K v, BaseElement* e) { e->setName(v); }},
        {U"Color", [](N, K, K v, BaseElement* e) { setColor(v, e); }},
        {U"x", [](N n, K k, K, BaseElement* e) { e->x = floatOf(n, k); }},
        {U"y", [](N n, K k, K, BaseElement* e) { e->y = floatOf(n, k); }},
        {U"scaleX", [](N n, K k, K, BaseElement* e) { e->scaleX = floatOf(n, k); }},
        {U"scaleY", [](N n, K k, K, BaseElement* e) { e->scaleY = floatOf(n, k); }},
        {U"Scale", [](N n, K k, K, BaseElement* e) { e->scaleX = e->scaleY = floatOf(n, k); }},
        {U"Rotation", [](N n, K k, K, BaseElement* e) { e->rotation = floatOf(n, k); }},
        {U"rotationCenterX", [](N n, K k, K, BaseElement* e) { e->rotationCenterX = floatOf(n, k); }},
        {U"rotationCenterY", [](N n, K k, K, BaseElement* e) { e->rotationCenterY = floatOf(n, k); }},
        {U"translateX", [](N n, K k, K, BaseElement* e) { e->translateX = floatOf(n, k); }},
        {U"translateY", [](N n, K k, K, BaseElement* e) { e->translateY = floatOf(n, k); }},
        {U"visible", [](N n, K k, K, BaseElement* e) { e->visible = boolOf(n, k); }},
        {U"touchable", [](N n, K k, K, BaseElement* e) { e->setFlag(BaseElement::FLAG_TOUCHABLE, boolOf(n, k)); }},
        {U"updateable", [](N n, K k, K, BaseElement* e) { e->updateable = boolOf(n, k); }},
        {U"passTransformationsToChildren",
         [](N n, K k, K, BaseElement* e) { e->passTransformationsToChildren = boolOf(n, k); }},
        {U"passColorToChildren", [](N n, K k, K, BaseElement* e) { e->passColorToChildren = boolOf(n, k); }},
        {U"passTouchEventsToAllChildren",
         [](N n, K k, K, BaseElement* e) { e->passTouchEventsToAllChildren = boolOf(n, k); }},
        {U"width", [](N n, K k, K, BaseElement* e) { e->width = static_cast<float>(n->getIntAttribute(k, 0)); }},
        {U"height", [](N n, K k, K, BaseElement* e) { e->height = static_cast<float>(n->getIntAttribute(k, 0)); }},
        {U"anchorX", [](N n, K k, K, BaseElement* e) { e->anchorX = floatOf(n, k); }},
        {U"anchorY", [](N n, K k, K, BaseElement* e) { e->anchorY = floatOf(n, k); }},
        {U"anchor", [](N, K, K v, BaseElement* e) { e->anchor = BaseElement::alignmentFromString(v); }},
        {U"parentAnchor", [](N, K, K v, BaseElement* e) { e->parentAnchor = BaseElement::alignmentFromString(v); }},
    };
    return handlers;
}

const std::map<std::string, uint8_t>& actionKinds()
{
    static const std::map<std::string, uint8_t> kinds = {
        {"AC_SE", ActionData::AC_SE},   {"AC_SV", ActionData::AC_SV},   {"AC_ST", ActionData::AC_ST},
        {"AC_SU", ActionData::AC_SU},   {"AC_PLT", ActionData::AC_PLT}, {"AC_PAT", ActionData::AC_PAT},
        {"AC_STT", ActionData::AC_STT}, {"AC_JTF", ActionData::AC_JTF}, {"AC_D", ActionData::AC_D},
        {"AC_SAP", ActionData::AC_SAP}, {"AC_SRC", ActionData::AC_SRC}, {"AC_SDQ", ActionData::AC_SDQ},
    };
    return kinds;
}

/// One keyframe of a track node: "values(transition)@time", the last two optional.
struct XmlKeyFrame {
    // The struct does not retain the list, so a parsed keyframe is meant to be used up at once.
    ZArray<ZString>* values = nullptr;
    float time = 0;
};

/// A keyframe without a transition keeps the one before it, which lives in transition.
XmlKeyFrame parseKeyFrame(const ZString* item, uint8_t& transition)
{
    // The time is cut off first, then the transition, so that only the values remain to be split.
    // "10,20(2)@0.5" gives the time 0.5, then the transition 2, then the values 10 and 20. Without
    // "@" the time stays 0.
    XmlKeyFrame keyFrame;
    const ZString* head = item;
    const ZRange at = item->rangeOfString(text("@"));
    if (at.length > 0) {
        keyFrame.time = item->substringFromIndex(at.location + 1)->floatValue();
        head = item->substringToIndex(at.location);
    }
    const ZRange paren = head->rangeOfString(text("("));
    if (paren.length > 0) {
        const ZString* inside = head->substringFromIndex(paren.location + 1);
        // Written only when parentheses are present; otherwise the caller's variable keeps the
        // transition of the keyframe before.
        transition = static_cast<uint8_t>(inside->substringToIndex(-1)->intValue());
        head = head->substringToIndex(paren.location);
    }
    keyFrame.values = split(head, ",");
    return keyFrame;
}

/// An action keyframe of its own at time.
void addActionList(Timeline* timeline, ZArray<Action>* actions, float time)
{
    // The list goes to the timeline directly and not through ActionGrouping, which lets a sequence
    // repeat a frame as a second keyframe.
    KeyFrameValue value{};
    value.actions = actions;
    timeline->addKeyFrame(KeyFrame(KeyFrame::TRACK_ACTIONS, KeyFrame::FRAME_TRANSITION_LINEAR, value, false, time));
}

} // namespace

uint8_t ElementFactory::actionKindForName(const ZString* name)
{
    // The name is the first piece of a keyframe's text and may be absent; null is treated like an
    // unlisted name.
    if (!name)
        return 0;
    const auto it = actionKinds().find(name->getNarrowString());
    return it == actionKinds().end() ? 0 : it->second;
}

BaseElement* ElementFactory::createElementFromXml(const XMLNode* node)
{
    BaseElement* element = nullptr;
    if (isNamed(node, U"Text")) {
        element = ElementFactoryHooks::createText(node);
        if (!element)
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "No text element for a Text node");
    } else if (isNamed(node, U"Image")) {
        element = Image::createFromXml(node);
    } else if (isNamed(node, U"BaseElement")) {
        element = BaseElement::create();
    } else if (isNamed(node, U"FlashAnimation")) {
        element = FlashAnimation::create();
    }
    // Reached for unknown node names as well as for a Text or Image node that gave no element. The
    // children are skipped with it, since they would have no parent.
    if (!element)
        return nullptr;
    // Attributes are applied before any timeline or child is read, so these are added to an
    // element that already has its own settings.
    applyXmlAttributes(node, element);
    const ZArray<XMLNode>* children = node->getChildren();
    for (int32_t i = 0; children && i <= children->lastIndex; ++i) {
        const XMLNode* child = children->items[i];
        if (isNamed(child, U"Timeline") || isNamed(child, U"Sequence")) {
            Timeline* timeline = createTimelineFromXml(child, element);
            // A node without an ID goes to index 0, so an element with several timelines needs a
            // distinct ID on each.
            storeTimeline(element, timeline, child->getIntAttribute(text("ID"), 0));
            // createTimelineFromXml returns a count of 1 owned here. Releasing it leaves the
            // element's hold on it, or frees the timeline when storeTimeline refused the index.
            timeline->release();
        } else if (isNamed(child, U"EmptyTimelines")) {
            addEmptyTimelines(child, element);
        } else if (child) {
            addChildFromXml(child, element);
        }
    }
    // The cast holds because this same node name made the element a FlashAnimation above. It comes
    // after the loop, when the timelines and children exist.
    if (isNamed(node, U"FlashAnimation"))
        static_cast<FlashAnimation*>(element)->showTimelineStart(0);
    return element;
}

void ElementFactory::addChildFromXml(const XMLNode* node, BaseElement* element)
{
    BaseElement* child = createElementFromXml(node);
    // A child that gives no element is left out, and the siblings after it are still read.
    if (!child)
        return;
    // Set on children but not on the root, as newElementFromMessage does, so that both formats
    // build trees that behave alike.
    child->independentTimelines = false;
    element->addChild(child);
}

void ElementFactory::addEmptyTimelines(const XMLNode* node, BaseElement* element)
{
    if (!node->text)
        return;
    // The text lists timeline indices: "1;3" puts a hiding timeline at 1 and another at 3.
    const ZArray<ZString>* pieces = split(node->text, ";");
    for (int32_t i = 0; i <= pieces->lastIndex; ++i) {
        // Room for one keyframe is enough, as a single action is added. Unlike the result of
        // createTimelineFromXml, this timeline is autoreleased and needs no release here.
        Timeline* timeline = Timeline::createWithMaxKeyFrames(1);
        // Hides the element while a clip it takes no part in plays.
        timeline->addKeyFrame(KeyFrame::makeSingleAction(element, ActionData::AC_SV, 0, 0, 0));
        storeTimeline(element, timeline, pieces->items[i]->intValue());
    }
}

void ElementFactory::applyXmlAttributes(const XMLNode* node, BaseElement* element)
{
    if (!node || !element || !node->getAttributes())
        return;
    // The dictionary keeps the newest entry first: document order runs from the tail.
    for (ZDictionaryEntry* entry = node->getAttributes()->tail(); entry; entry = entry->previous) {
        // Order matters where two attributes set the same field: Scale 2 followed by scaleX 3 ends
        // with scaleX 3 and scaleY 2, while the reverse order ends with 2 for both.
        const auto* key = dynamic_cast<const ZString*>(entry->key);
        const auto* value = dynamic_cast<const ZString*>(entry->value);
        if (!key || !value)
            continue;
        // An attribute without a handler is passed over silently, so nodes may carry attributes
        // that are read elsewhere, as Timeline nodes do with "ID".
        const auto it = attributeHandlers().find(key->getText());
        if (it != attributeHandlers().end())
            it->second(node, key, value, element);
    }
}

Timeline* ElementFactory::createTimelineFromXml(const XMLNode* node, BaseElement* element)
{
    // Room for 20 keyframes when the attribute is missing. The number comes from the file, so it
    // is capped before the timeline is set up with it: 5000 becomes 4096.
    int32_t maxKeyFrames = node->getIntAttribute(text("maxKeyFrames"), 20);
    if (maxKeyFrames > kMaxKeyFrames) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Timeline room for %1 keyframes cut to %2",
                 maxKeyFrames, kMaxKeyFrames);
        maxKeyFrames = kMaxKeyFrames;
    }
    auto* timeline = new Timeline();
    timeline->initWithMaxKeyFrames(maxKeyFrames);
    ZString* loop = text("loop");
    // The loop type has to be set before the sequence is read, because addSequenceKeyFrames
    // chooses its times by it.
    if (node->hasAttribute(loop))
        timeline->setTimelineLoopType(static_cast<uint8_t>(node->getIntAttribute(loop, 0)));
    // A sequence keeps its frames in its own text and has no track nodes, so the lookup below is
    // skipped.
    if (isNamed(node, U"Sequence")) {
        addSequenceKeyFrames(node, timeline, element);
        return timeline;
    }
    struct TrackNode {
        const char* name = nullptr;
        int32_t type = 0;
    };
    static const TrackNode kTrackNodes[] = {
        {"Pos", KeyFrame::TRACK_POSITION}, {"Scale", KeyFrame::TRACK_SCALE}, {"Rotation", KeyFrame::TRACK_ROTATION},
        {"Color", KeyFrame::TRACK_COLOR},  {"Skew", KeyFrame::TRACK_SKEW},   {"Action", KeyFrame::TRACK_ACTIONS},
    };
    // Tracks are looked up by name in the order of the table, whatever their order in the
    // document, and one node is read for each name.
    for (const TrackNode& track : kTrackNodes) {
        if (const XMLNode* child = node->findChild(text(track.name), false))
            addTrackFromXml(child, timeline, track.type, element);
    }
    return timeline;
}

void ElementFactory::addSequenceKeyFrames(const XMLNode* node, Timeline* timeline, BaseElement* element)
{
    if (!node->text)
        return;
    const float delay = node->getFloatAttribute(text("delay"), 0.0f);
    const ZArray<ZString>* pieces = split(node->text, ",");
    // Both variables outlive the loop because a replay sequence adds the last piece's actions once
    // more with the same time. With no pieces, actions stays null and nothing is repeated.
    ZArray<Action>* actions = nullptr;
    float time = 0;
    for (int32_t i = 0; i <= pieces->lastIndex; ++i) {
        const ZString* piece = pieces->items[i];
        // A ping-pong sequence shows its first frame at once.
        const bool first = timeline->getTrack(KeyFrame::TRACK_ACTIONS) == nullptr;
        // The action track exists only once a keyframe was added, which is how the first piece is
        // recognised. With a delay of 0.1, "5,6,7" gets the times 0, 0.1 and 0.1 in a ping-pong
        // sequence, and 0.1 three times in any other.
        time = timeline->loopType == Timeline::TIMELINE_PING_PONG && first ? 0.0f : delay;
        actions = ZArray<Action>::create();
        const ZRange at = piece->rangeOfString(text("@"));
        if (at.length > 0) {
            const ZString* suffix = piece->substringFromIndex(at.location + 1);
            // "@p" adds one more action ahead of the resource action in the same keyframe and
            // leaves the time as chosen above. Any other suffix is a time that replaces it, also
            // for the first frame of a ping-pong sequence.
            if (suffix->isEqualToString(text("p")))
                actions->addObject(Action::createAction(element, ActionData::AC_PAT, 0, 0, 0, 0));
            else
                time = suffix->floatValue();
        }
        actions->addObject(Action::createResourceAction(element, ResourceId(static_cast<int64_t>(piece->intValue()))));
        addActionList(timeline, actions, time);
    }
    // The last frame shows for its full time before a replay starts over.
    if (actions && timeline->loopType == Timeline::TIMELINE_REPLAY)
        addActionList(timeline, actions, time);
}

void ElementFactory::addTrackFromXml(const XMLNode* node, Timeline* timeline, int32_t trackType, BaseElement* element)
{
    // A node without text gives an empty list and not an early return, so its "relative" attribute
    // is still looked at below.
    const ZArray<ZString>* items = node->text ? split(node->text, "+") : ZArray<ZString>::create();
    if (trackType == KeyFrame::TRACK_ACTIONS) {
        addActionKeyFrames(items, timeline, element);
    } else if (trackType >= KeyFrame::TRACK_POSITION && trackType <= KeyFrame::TRACK_SKEW) {
        // Declared outside the loop so that it carries over: in "0,0(2)@0+10,0@1" the second
        // keyframe has no parentheses and takes transition 2 as well. Until one is given it is 0.
        uint8_t transition = 0;
        for (int32_t i = 0; i <= items->lastIndex; ++i) {
            const XmlKeyFrame keyFrame = parseKeyFrame(items->items[i], transition);
            const float values[4] = {floatPiece(keyFrame.values, 0), floatPiece(keyFrame.values, 1),
                                     floatPiece(keyFrame.values, 2), floatPiece(keyFrame.values, 3)};
            addValueKeyFrame(timeline, static_cast<uint8_t>(trackType), values, transition, keyFrame.time);
        }
    }
    // Comes after the keyframes, because getTrack gives null for a track that has received none,
    // and then there is nothing to mark.
    ZString* relative = text("relative");
    if (node->hasAttribute(relative)) {
        if (Track* track = timeline->getTrack(trackType))
            track->relative = node->getIntAttribute(relative, 0) != 0;
    }
}

void ElementFactory::addActionKeyFrames(const ZArray<ZString>* items, Timeline* timeline, BaseElement* element)
{
    ActionGrouping grouping(timeline);
    // parseKeyFrame needs a place for the transition, but an action has no use for it: only the
    // values and the time go on to the grouping.
    uint8_t transition = 0;
    for (int32_t i = 0; i <= items->lastIndex; ++i) {
        const XmlKeyFrame keyFrame = parseKeyFrame(items->items[i], transition);
        grouping.add(createXmlAction(keyFrame.values, element), keyFrame.time);
    }
    // Called once, after the last action, just as the message format finishes its own grouping.
    grouping.finish();
}

Action* ElementFactory::createXmlAction(const ZArray<ZString>* values, BaseElement* element)
{
    // The pieces are kind, target and two numbers: "AC_SV,self,1" gives the kind AC_SV on this
    // element with the numbers 1 and 0, as missing numbers read as 0.
    const uint8_t kind = actionKindForName(values->objectAtIndex(0));
    const ZString* target = values->objectAtIndex(1);
    const bool self = target && target->isEqualToString(text("self"));
    // An action for another element starts with a null target. The link made below retains the
    // action, so it is still alive when createWithPostLink writes the target into it.
    Action* action = Action::createAction(self ? element : nullptr, kind, floatPiece(values, 2), floatPiece(values, 3),
                                          0, 0);
    // Other targets are elements of the same tree, found once it is complete.
    if (!self)
        postLinks->addObject(PostLinkData::create(action, target));
    return action;
}
