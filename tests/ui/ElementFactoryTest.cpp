/*
 * Checks how ElementFactory turns serialized messages and XML into element trees and timelines,
 * including damaged, oversized and self-referring input. Most tests walk a table that pairs an
 * input with the expected result, and timelines are compared as text from describeActions and
 * describeValues. The fixture installs one recording texture as resource 5 and keeps the last
 * parsed XML document alive while its nodes are in use. Some tests go on to play and update the
 * built tree, to see that linked actions reach their targets.
 */
#include "nxkit/ui/ElementFactory.h"

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/DrawLogTexture.h"
#include "tests/ui/ElementFileSupport.h"
#include "tests/ui/UiTestSupport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

namespace Msg = ElementSerialization;
using MsgKeyFrame = Msg::Timeline::KeyFrame;
using MsgTrack = Msg::Timeline::Track;

ZString* str(const char* text)
{
    return ZString::createWithCString(text);
}

MsgKeyFrame* addFrame(MsgTrack* track, float time, MsgKeyFrame::ActionKind action, float value0, float value1)
{
    MsgKeyFrame* frame = track->add_key_frames();
    // A time of 0 leaves the field unset, so these cases also cover frames that carry no time at
    // all.
    if (time != 0)
        frame->set_time(time);
    frame->set_action(action);
    frame->set_value0(value0);
    frame->set_value1(value1);
    return frame;
}

// The track belongs to the timeline message, so the pointer is good only while that message lives.
MsgTrack* addTrack(Msg::Timeline& timeline, MsgTrack::Type type)
{
    MsgTrack* track = timeline.add_tracks();
    track->set_type(type);
    return track;
}

/// A length-delimited field of a body shorter than 128 bytes.
std::string field(char tag, const std::string& body)
{
    // One byte is a complete varint only while its top bit is clear. With tag 0x12 and a body of
    // two bytes the result is 12 02 followed by the body.
    return std::string(1, tag) + static_cast<char>(body.size()) + body;
}

// The bytes are copied in memory order, which equals the wire order on little-endian machines. Tag
// 0x3D with 1.0f gives 3D 00 00 80 3F.
std::string floatField(char tag, float value)
{
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    return std::string(1, tag) + std::string(bytes, 4);
}

class ElementFactoryTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        factory = retained(ElementFactory::create());
        texture = DrawLogTexture::make(5, 64, 64);
        // Quad 2 is 12 wide on a texture of 64, so an image's width tells whether it was sized by
        // the quad or by the whole texture.
        texture->addQuad(2, Rect{0, 0, 12, 10}, Vector{0, 0});
        // From here on a lookup of id 5 finds the texture, and other ids give null.
        resources = std::make_unique<InstalledResources>(std::map<int64_t, Texture2D*>{{5, texture}});
    }
    void TearDown() override
    {
        // The lookup goes before the texture it hands out, so nothing can find the texture after
        // its release.
        resources.reset();
        factory->release();
        texture->release();
        if (document)
            document->release();
        // A hook set by a test refers to that test's locals, so it must not live on into the next
        // one.
        ElementFactoryHooks::textFromXml = nullptr;
        UiTest::TearDown();
    }

    // The message is turned into data first, so each build goes through the parser as well.
    BaseElement* build(const Msg::BaseElement& message) { return factory->createElementFromData(messageData(message)); }

    XMLNode* parseXml(const char* xml)
    {
        // One document is kept at a time: parsing again releases the earlier one, and nodes from
        // an earlier call must not be used after that.
        if (document)
            document->release();
        document = new XMLDocument();
        EXPECT_TRUE(document->parseData(ZData::createWithBytes(xml, static_cast<int32_t>(std::strlen(xml)))));
        return document->root;
    }

    // Builds and links in one call: target names in actions are resolved once the whole tree
    // exists.
    BaseElement* buildXml(const char* xml) { return factory->createWithPostLink(parseXml(xml)); }

    ElementFactory* factory = nullptr;
    DrawLogTexture* texture = nullptr;
    std::unique_ptr<InstalledResources> resources;
    XMLDocument* document = nullptr;
};

// The generated messages.

TEST(ElementSerializationMessages, OutOfRangeEnumGoesToUnknownFields)
{
    MsgKeyFrame frame;
    // 0x30 is field 6 as a varint, here with the value 7, which the enum lacks. The parse
    // succeeds, the field counts as unset and reads as its default, and the raw value is kept
    // aside.
    ASSERT_TRUE(frame.ParseFromString(std::string("\x30\x07", 2)));
    EXPECT_FALSE(frame.has_action());
    EXPECT_EQ(frame.action(), MsgKeyFrame::SET_VISIBLE);
    EXPECT_FALSE(frame.unknown_fields().empty());
}

TEST(ElementSerializationMessages, NegativeAnchorTakesTenByteVarintAndReadsBack)
{
    Msg::BaseElement message;
    message.set_anchor(-1);
    const std::string bytes = message.SerializeAsString();
    // A negative int32 is widened to 64 bits before encoding. At 7 bits a byte that takes 10
    // bytes, and the tag makes 11.
    EXPECT_EQ(bytes.size(), 11u);
    Msg::BaseElement parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.anchor(), -1);
}

TEST(ElementSerializationMessages, FieldsUseTheFixedTags)
{
    Msg::BaseElement message;
    message.set_type(Msg::BaseElement::IMAGE);
    message.set_name("n");
    message.set_texture(3);
    message.set_quad(4);
    message.set_anchor(5);
    message.set_parent_anchor(6);
    message.set_width(1);
    message.set_height(1);
    // A tag is the field number times 8 plus the wire type: 0x08 is field 1 as a varint, 0x12
    // field 2 with a length, 0x3D and 0x45 are fields 7 and 8 as 32-bit values. Renumbering a
    // field would make existing data read wrongly, which is why the bytes are spelled out here.
    const std::string expected = std::string("\x08\x01\x12\x01n\x18\x03\x20\x04\x28\x05\x30\x06", 13) +
                                 floatField(0x3D, 1) + floatField(0x45, 1);
    EXPECT_EQ(message.SerializeAsString(), expected);
}

// Elements from messages.

struct MessageCase {
    const char* name;
    std::function<void(Msg::BaseElement&)> make;
    // The second argument is the fixture's texture, so that a case can compare pointers.
    std::function<void(BaseElement*, DrawLogTexture*)> check;
};

const MessageCase kMessageCases[] = {
    {"no type gives a plain element", [](Msg::BaseElement&) {},
     [](BaseElement* e, DrawLogTexture*) {
         EXPECT_STREQ(e->className(), "BaseElement");
         // An absent name stays null and does not become an empty string, so readers of name have
         // to check it.
         EXPECT_EQ(e->name, nullptr);
         EXPECT_EQ(e->anchor, BaseElement::LEFT | BaseElement::TOP);
         EXPECT_EQ(e->blendingMode, BLENDING_UNCHANGED);
     }},
    {"image over the texture drawing its quad",
     [](Msg::BaseElement& m) {
         m.set_type(Msg::BaseElement::IMAGE);
         m.set_texture(5);
         // A quad is given as a whole resource id with the texture in the upper 16 bits, so this
         // is quad 2 of texture 5.
         m.set_quad(5 * 65536 + 2);
     },
     [](BaseElement* e, DrawLogTexture* texture) {
         ASSERT_STREQ(e->className(), "Image");
         auto* image = static_cast<Image*>(e);
         EXPECT_EQ(image->texture, texture);
         EXPECT_EQ(image->drawnQuad, ResourceId(5, 2));
         EXPECT_FLOAT_EQ(image->width, 12);
     }},
    {"image of a texture not loaded", [](Msg::BaseElement& m) { m.set_type(Msg::BaseElement::IMAGE); },
     [](BaseElement* e, DrawLogTexture*) {
         ASSERT_STREQ(e->className(), "Image");
         // The element is still an Image when its texture cannot be found; it just has none.
         EXPECT_EQ(static_cast<Image*>(e)->texture, nullptr);
     }},
    {"flash animation", [](Msg::BaseElement& m) { m.set_type(Msg::BaseElement::FLASH_ANIMATION); },
     [](BaseElement* e, DrawLogTexture*) { EXPECT_STREQ(e->className(), "FlashAnimation"); }},
    {"present fields are copied",
     [](Msg::BaseElement& m) {
         m.set_name("door");
         m.set_width(30);
         m.set_height(40);
         m.set_anchor(BaseElement::CENTER);
         // Of 0x1FF the low byte 0xFF is kept, and a signed byte reads that as -1.
         m.set_parent_anchor(0x1FF);
     },
     [](BaseElement* e, DrawLogTexture*) {
         ASSERT_NE(e->name, nullptr);
         EXPECT_EQ(e->name->getUtf8String(), "door");
         EXPECT_FLOAT_EQ(e->width, 30);
         EXPECT_FLOAT_EQ(e->height, 40);
         EXPECT_EQ(e->anchor, BaseElement::CENTER);
         EXPECT_EQ(e->parentAnchor, -1) << "truncated to 8 bits";
     }},
    {"empty timeline leaves its slot empty",
     [](Msg::BaseElement& m) {
         Msg::Timeline* t0 = m.add_timelines();
         addTrack(*t0, MsgTrack::POSITION)->add_key_frames()->set_value0(1);
         Msg::Timeline* t3 = m.add_timelines();
         t3->set_index(3);
         // The flag wins over the track added below, so slot 3 holds null. The slot itself still
         // counts: indices 0 to 3 make a count of 4.
         t3->set_empty(true);
         addTrack(*t3, MsgTrack::POSITION)->add_key_frames();
     },
     [](BaseElement* e, DrawLogTexture*) {
         EXPECT_NE(e->getTimeline(0), nullptr);
         EXPECT_EQ(e->getTimeline(3), nullptr);
         EXPECT_EQ(e->timelinesCount(), 4);
     }},
    {"timeline index no file uses is ignored",
     [](Msg::BaseElement& m) {
         // Used as a slot number, 1 << 30 would make the list grow enormously. Both this and the
         // negative index are passed over, and the element is built all the same.
         m.add_timelines()->set_index(1 << 30);
         m.add_timelines()->set_index(-2);
     },
     [](BaseElement* e, DrawLogTexture*) { EXPECT_EQ(e->timelinesCount(), 0); }},
    {"children in order with dependent timelines; bl_ only as a prefix",
     [](Msg::BaseElement& m) {
         m.add_children()->set_name("bl_glow");
         m.add_children()->set_name("xbl_glow");
         m.add_children()->set_name("bl");
     },
     [](BaseElement* e, DrawLogTexture*) {
         ASSERT_EQ(e->childrenCount(), 3);
         // Only the first name starts with the prefix; the second has it in the middle and the
         // third lacks the underscore.
         const int8_t kModes[] = {BLENDING_ADDITIVE, BLENDING_UNCHANGED, BLENDING_UNCHANGED};
         for (int32_t i = 0; i < 3; ++i) {
             EXPECT_EQ(e->getChild(i)->blendingMode, kModes[i]) << i;
             // Children from a file follow their parent's timelines, whereas the root keeps its
             // own independent.
             EXPECT_FALSE(e->getChild(i)->independentTimelines) << i;
         }
         EXPECT_TRUE(e->independentTimelines);
     }},
    {"step duration", [](Msg::BaseElement& m) { m.add_timelines()->set_step_duration(0.25f); },
     [](BaseElement* e, DrawLogTexture*) {
         ASSERT_NE(e->getTimeline(0), nullptr);
         EXPECT_FLOAT_EQ(e->getTimeline(0)->stepDuration, 0.25f);
     }},
};

TEST_F(ElementFactoryTest, BuildsElementsFromMessages)
{
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.name);
        Msg::BaseElement message;
        c.make(message);
        BaseElement* element = build(message);
        ASSERT_NE(element, nullptr);
        c.check(element, texture);
    }
}

TEST_F(ElementFactoryTest, DataThatStopsParsingBuildsWhatCameBefore)
{
    Msg::BaseElement message;
    message.set_name("root");
    message.add_children()->set_name("first");
    message.add_children()->set_name("second");
    std::string bytes = message.SerializeAsString();
    // The cut lands inside the name of the second child, so parsing fails after the root's name
    // and the first child have been read.
    bytes.resize(bytes.size() - 3);
    BaseElement* element = factory->createElementFromData(ZData::createWithBytes(bytes.data(), int32_t(bytes.size())));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->name->getUtf8String(), "root");
    // Only the first child is certain; whether the half-read second one is kept is left open.
    EXPECT_GE(element->childrenCount(), 1);

    // Missing data gives an empty element and not null.
    BaseElement* fromNothing = factory->createElementFromData(nullptr);
    ASSERT_NE(fromNothing, nullptr);
    EXPECT_EQ(fromNothing->childrenCount(), 0);
}

// A large file's drain visits its root alone: every descendant, of each kind, is held by its parent only.
TEST_F(ElementFactoryTest, OnlyTheRootOfAFileEntersTheAutoreleasePool)
{
    Msg::BaseElement message;
    message.set_name("root");
    message.add_children()->set_name("plain");
    Msg::BaseElement* image = message.add_children();
    image->set_type(Msg::BaseElement::IMAGE);
    image->set_texture(5);
    image->set_quad(2);
    Msg::BaseElement* animation = message.add_children();
    animation->set_type(Msg::BaseElement::FLASH_ANIMATION);
    animation->add_children()->set_name("layer");
    // Empties the pool, so that entries left from the setup cannot blur the list read below.
    ZAutoreleasePool::drain();
    BaseElement* root = build(message);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childrenCount(), 3);

    std::vector<const ZObject*> pooled;
    for (const ZAutoreleaseEntry* entry = ZAutoreleasePool::currentList(ZAutoreleasePool::shared())->head; entry;
         entry = entry->next)
        pooled.push_back(entry->object);
    // Exactly one entry: a second would release the root twice.
    EXPECT_EQ(std::count(pooled.begin(), pooled.end(), root), 1);
    std::vector<BaseElement*> descendants = {root->getChild(0), root->getChild(1), root->getChild(2),
                                             root->getChild(2)->getChild(0)};
    for (BaseElement* descendant : descendants) {
        ASSERT_NE(descendant, nullptr);
        EXPECT_EQ(std::count(pooled.begin(), pooled.end(), descendant), 0) << descendant->className();
        // The single count is the parent's. A further count without a pool entry would never be
        // given back.
        EXPECT_EQ(descendant->retainCount.load(), 1) << descendant->className();
    }
    EXPECT_STREQ(root->getChild(1)->className(), "Image");
    EXPECT_STREQ(root->getChild(2)->className(), "FlashAnimation");
}

TEST_F(ElementFactoryTest, DataPastTheElementOrKeyFrameLimitsBuildsAnEmptyElement)
{
    struct Case {
        const char* name;
        int children;  // below the root: groups of one element holding up to 127 more
        int keyFrames; // on the root's one track
        bool built;
    };
    // The root counts as an element too, so 16383 below it reach the limit of 16384 and one more
    // exceeds it. The keyframe limit is tested in the same way, with 262144 and one more.
    const Case cases[] = {
        {"elements at the limit", 16383, 0, true},
        {"one element past the limit", 16384, 0, false},
        {"keyframes at the limit", 1, 262144, true},
        {"one keyframe past the limit", 1, 262145, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Msg::BaseElement message;
        message.set_name("root");
        Msg::BaseElement* group = nullptr;
        for (int i = 0; i < c.children; ++i) {
            // Every 128th element opens a new group under the root and the next 127 go into it,
            // which keeps the tree shallow. i = 0 opens the first group, so group is set before it
            // is used.
            Msg::BaseElement* child = i % 128 == 0 ? message.add_children() : group->add_children();
            child->set_name("c");
            if (i % 128 == 0)
                group = child;
        }
        Msg::Timeline::Track* track = message.add_timelines()->add_tracks();
        // The frames stay blank, since only their number matters.
        for (int i = 0; i < c.keyFrames; ++i)
            track->add_key_frames();
        RecordingLogObserver log;
        BaseElement* element = build(message);
        ASSERT_NE(element, nullptr);
        // The groups are rounded up: (16383 + 127) / 128 gives 128. Refused data leaves no
        // children at all.
        EXPECT_EQ(c.built ? (c.children + 127) / 128 : 0, element->childrenCount());
        // A refused file still yields an element, but without even the root's name.
        EXPECT_EQ(c.built, element->name && element->name->getUtf8String() == "root");
        EXPECT_EQ(!c.built, log.contains("Element data holds more than 16384 elements or 262144 keyframes; not built"));
    }
}

// Timelines from messages.

struct TimelineCase {
    const char* name;
    std::function<void(Msg::Timeline&)> make;
    // Written as delay[kind:value,value], where the delay counts from the keyframe before and
    // actions that fire together share a bracket. 0.5[12:12,3] is kind 12 with the values 12 and
    // 3, half a second on.
    const char* actions;
    // -1 when only the actions are compared.
    int32_t valueTrack;
    // Written as delay(transition)=four values, so 1(3)=10,20,0,0 comes after 1 second with
    // transition 3.
    const char* values;
};

const TimelineCase kTimelineCases[] = {
    {"actions with zero delay fire together",
     [](Msg::Timeline& t) {
         // A frame without delay joins the group before it, and a delay opens a new group. Both
         // SET_VISIBLE frames therefore share the keyframe at 0, and the quad change gets its own
         // at 0.5.
         MsgTrack* track = addTrack(t, MsgTrack::ACTION);
         addFrame(track, 0, MsgKeyFrame::SET_VISIBLE, 0, 1);
         addFrame(track, 0, MsgKeyFrame::SET_VISIBLE, 0, 0);
         addFrame(track, 0.5f, MsgKeyFrame::SET_DRAW_QUAD, 12, 3);
     },
     "0[2:0,1 2:0,0] 0.5[12:12,3]", -1, ""},
    {"a single group adds no action keyframe",
     [](Msg::Timeline& t) { addFrame(addTrack(t, MsgTrack::ACTION), 0.3f, MsgKeyFrame::SET_VISIBLE, 0, 1); }, "",
     -1, ""},
    {"the first group sits at 0 whatever its delay",
     [](Msg::Timeline& t) {
         MsgTrack* track = addTrack(t, MsgTrack::ACTION);
         // The 0.3 is lost, as the first group is placed at 0. The rotation center has no delay
         // and joins the anchor frame at 0.5. The last 0.25 counts from the group before and is no
         // absolute time, or it would fall ahead of 0.5.
         addFrame(track, 0.3f, MsgKeyFrame::SET_VISIBLE, 0, 1);
         addFrame(track, 0.5f, MsgKeyFrame::SET_ANCHOR_POINT, 3, 4);
         addFrame(track, 0, MsgKeyFrame::SET_ROTATION_CENTER, 1, 2);
         addFrame(track, 0.25f, MsgKeyFrame::NO_ACTION, 0, 0);
     },
     "0[2:0,1] 0.5[10:3,4 11:1,2] 0.25[9:0,0]", -1, ""},
    {"a pending group is dropped when another track follows",
     [](Msg::Timeline& t) {
         MsgTrack* track = addTrack(t, MsgTrack::ACTION);
         addFrame(track, 0, MsgKeyFrame::SET_VISIBLE, 0, 1);
         addFrame(track, 0.5f, MsgKeyFrame::SET_DRAW_QUAD, 12, 3);
         // When this track begins, the group at 0 is already stored but the one at 0.5 is still
         // being collected, so that one is lost.
         addTrack(t, MsgTrack::POSITION)->add_key_frames()->set_value0(7);
     },
     "0[2:0,1]", KeyFrame::TRACK_POSITION, "0(0)=7,0,0,0"},
    {"the group time runs on into the next action track",
     [](Msg::Timeline& t) {
         MsgTrack* first = addTrack(t, MsgTrack::ACTION);
         addFrame(first, 0, MsgKeyFrame::SET_VISIBLE, 0, 1);
         addFrame(first, 0.5f, MsgKeyFrame::NO_ACTION, 0, 0);
         // The NO_ACTION group is lost at the change of track, but its 0.5 remains and becomes the
         // time of the group this frame starts.
         addFrame(addTrack(t, MsgTrack::ACTION), 0, MsgKeyFrame::SET_ANCHOR_POINT, 3, 4);
     },
     "0[2:0,1] 0.5[10:3,4]", -1, ""},
    {"an out-of-range action reads as SET_VISIBLE",
     [](Msg::Timeline& t) {
         // track { type: ACTION key_frames { action: 7 } key_frames { time: 0.5 action: NO_ACTION } }
         const std::string track =
             "\x08\x04" + field(0x12, "\x30\x07") + field(0x12, floatField(0x0D, 0.5f) + "\x30\x04");
         // Made from raw bytes because 7 has no enumerator to pass to the setter. 0x2A is field 5
         // with a length, the tracks of a timeline. The frame then counts as having no action and
         // takes the default, kind 2 with the values 0,0.
         ASSERT_TRUE(t.ParseFromString(field(0x2A, track)));
     },
     "0[2:0,0] 0.5[9:0,0]", -1, ""},
    {"serialized color is runtime track 3",
     [](Msg::Timeline& t) {
         MsgKeyFrame* frame = addTrack(t, MsgTrack::COLOR)->add_key_frames();
         frame->set_time(0.2f);
         frame->set_value0(1);
         frame->set_value1(0.5f);
         frame->set_value2(0.5f);
         frame->set_value3(1);
     },
     "", KeyFrame::TRACK_COLOR, "0.2(0)=1,0.5,0.5,1"},
    {"serialized skew is runtime track 4, transitions kept",
     [](Msg::Timeline& t) {
         // Message and runtime number their tracks differently: 4 is ACTION in the raw bytes above
         // and skew at runtime. The type must be mapped, not cast.
         MsgKeyFrame* frame = addTrack(t, MsgTrack::SKEW)->add_key_frames();
         frame->set_time(1);
         frame->set_value0(10);
         frame->set_value1(20);
         // Skew keeps two values, so this third one does not appear in the result.
         frame->set_value2(30);
         frame->set_transition(MsgKeyFrame::EASE_OUT);
     },
     "", KeyFrame::TRACK_SKEW, "1(3)=10,20,0,0"},
    {"scale", [](Msg::Timeline& t) { addTrack(t, MsgTrack::SCALE)->add_key_frames()->set_value1(2); }, "",
     KeyFrame::TRACK_SCALE, "0(0)=0,2,0,0"},
};

TEST_F(ElementFactoryTest, ConvertsTimelineMessages)
{
    for (const TimelineCase& c : kTimelineCases) {
        SCOPED_TRACE(c.name);
        Msg::Timeline message;
        c.make(message);
        BaseElement* element = BaseElement::create();
        Timeline* timeline = factory->createTimelineFromMessage(message, element);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->maxKeyFrames, 20);
        EXPECT_EQ(describeActions(timeline), c.actions);
        if (c.valueTrack >= 0) {
            EXPECT_EQ(describeValues(timeline, c.valueTrack), c.values);
        }
        // Present only in the cases that yield action keyframes. The actions of a message act on
        // the element the timeline was built for.
        if (const Track* actions = timeline->getTrack(KeyFrame::TRACK_ACTIONS)) {
            EXPECT_EQ(actions->keyFrames[0].value.actions->items[0]->target, element);
        }
        // loaded animations stay for the run: no track keeps the room of 20 keyframes it started with
        for (int32_t type = 0; type < KeyFrame::TRACK_TYPES_COUNT; ++type) {
            if (const Track* track = timeline->getTrack(type)) {
                EXPECT_EQ(track->keyFrames.capacity(), static_cast<size_t>(track->keyFrameCount)) << "track " << type;
            }
        }
    }
}

TEST_F(ElementFactoryTest, EmptyTimelineMessageGivesNoTimeline)
{
    Msg::Timeline message;
    message.set_empty(true);
    EXPECT_EQ(factory->createTimelineFromMessage(message, BaseElement::create()), nullptr);
}

// The XML element format.

TEST_F(ElementFactoryTest, XmlActionTargetsArePostLinked)
{
    // An action item reads as name, target, two values and a time after the @, with + between
    // items. door is declared after the timelines that name it, so its target cannot be filled in
    // while they are read; links are collected and resolved when the tree is complete. self means
    // the element that owns the timeline.
    BaseElement* root = buildXml(R"(<BaseElement name="house">
  <BaseElement name="wall">
    <Timeline ID="1"><Action>AC_SV,door,0,0@0+AC_SV,door,0,1@1</Action></Timeline>
    <Timeline ID="2"><Action>AC_SV,door,0,1@0</Action></Timeline>
    <Timeline ID="3"><Action>AC_SAP,self,3,4@0+AC_PLT,nowhere,0,1@0.5</Action></Timeline>
    <BaseElement name="frame"><BaseElement name="door" visible="0"/></BaseElement>
  </BaseElement>
</BaseElement>)");
    ASSERT_NE(root, nullptr);
    BaseElement* wall = root->getChildWithName(str("wall"));
    BaseElement* door = root->getChildWithName(str("door"));
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(door, nullptr);

    Timeline* timeline = wall->getTimeline(1);
    EXPECT_EQ(describeActions(timeline), "0[2:0,0] 1[2:0,1]");
    const Track* track = timeline->getTrack(KeyFrame::TRACK_ACTIONS);
    for (int32_t i = 0; i < track->keyFrameCount; ++i)
        EXPECT_EQ(track->keyFrames[i].value.actions->items[0]->target, door) << i;
    EXPECT_EQ(describeActions(wall->getTimeline(2)), "") << "the first item alone adds no keyframe";

    const Track* mixed = wall->getTimeline(3)->getTrack(KeyFrame::TRACK_ACTIONS);
    EXPECT_EQ(mixed->keyFrames[0].value.actions->items[0]->target, wall) << "self";
    // A name that matches nothing leaves a null target, and the keyframe stays.
    EXPECT_EQ(mixed->keyFrames[1].value.actions->items[0]->target, nullptr) << "no such element";
    // Linking must empty the list, or the next file built by this factory would meet links into
    // this tree.
    EXPECT_EQ(factory->postLinks->count(), 0);

    // Starting a timeline applies its keyframe at 0 at once, so the door is hidden before any
    // update. The step of one second reaches the second keyframe, which shows it through the
    // linked target.
    wall->playTimeline(1);
    EXPECT_FALSE(door->visible);
    wall->update(1.0f);
    EXPECT_TRUE(door->visible);
}

TEST_F(ElementFactoryTest, LaterTimelineOfTheSameIdIsLinked)
{
    // Both timelines claim slot 0 and the second takes it, while each has named targets to be
    // linked. Linking has to fill in the one that holds the slot and must not rely on the one it
    // replaced.
    BaseElement* root = buildXml(R"(<BaseElement>
  <Timeline ID="0"><Action>AC_SV,door,0,0@0+AC_SV,door,0,1@1</Action></Timeline>
  <Timeline ID="0"><Action>AC_SV,door,0,1@0+AC_SV,door,0,0@2</Action></Timeline>
  <BaseElement name="door"/>
</BaseElement>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(describeActions(root->getTimeline(0)), "0[2:0,1] 2[2:0,0]");
    const Track* track = root->getTimeline(0)->getTrack(KeyFrame::TRACK_ACTIONS);
    EXPECT_EQ(track->keyFrames[1].value.actions->items[0]->target, root->getChildWithName(str("door")));
}

struct XmlTimelineCase {
    const char* name;
    // A keyframe is a list of values, an optional transition in round brackets and a time after
    // the @; + joins keyframes.
    const char* xml;
    // Same notation as in TimelineCase.
    const char* actions;
    int32_t valueTrack;
    const char* values;
};

// In a sequence, delay is the time before each frame unless @ gives another. loop 1 repeats the
// last frame, so 12 appears twice at 1.5, and loop 2 puts the first frame at 0. @p adds an action
// of kind 6 ahead of the frame in the same keyframe. 65541 is 65536 + 5, quad 5 of texture 1,
// written 12:1,5. In the scale case transition 2 is given once and stays in force, and the last
// keyframe has no value and reads 0.
const XmlTimelineCase kXmlTimelineCases[] = {
    {"sequence with a time override, replayed", R"(<Sequence delay="0.1" loop="1">10,11,12@1.5</Sequence>)",
     "0.1[12:0,10] 0.1[12:0,11] 1.5[12:0,12] 1.5[12:0,12]", -1, ""},
    {"sequence pause marker", R"(<Sequence delay="0.2">7@p,8</Sequence>)", "0.2[6:0,0 12:0,7] 0.2[12:0,8]", -1, ""},
    {"ping-pong sequence starts at once", R"(<Sequence delay="0.2" loop="2">3,4</Sequence>)",
     "0[12:0,3] 0.2[12:0,4]", -1, ""},
    {"sequence of a whole resource id", R"(<Sequence>65541</Sequence>)", "0[12:1,5]", -1, ""},
    {"position with an eased second keyframe", R"(<Timeline><Pos>0,0@0+100,50(3)@0.5</Pos></Timeline>)", "",
     KeyFrame::TRACK_POSITION, "0(0)=0,0,0,0 0.5(3)=100,50,0,0"},
    {"transition carries over, missing values read 0",
     R"(<Timeline><Scale>1(2)@0+2@1+@2</Scale></Timeline>)", "", KeyFrame::TRACK_SCALE,
     "0(2)=1,0,0,0 1(2)=2,0,0,0 2(2)=0,0,0,0"},
    {"rotation keeps one value", R"(<Timeline><Rotation>90,5@1</Rotation></Timeline>)", "",
     KeyFrame::TRACK_ROTATION, "1(0)=90,0,0,0"},
    {"color of four values", R"(<Timeline><Color>1,0.5,0.25,1(4)@0.2</Color></Timeline>)", "",
     KeyFrame::TRACK_COLOR, "0.2(4)=1,0.5,0.25,1"},
    {"skew", R"(<Timeline><Skew>5,6@0</Skew></Timeline>)", "", KeyFrame::TRACK_SKEW, "0(0)=5,6,0,0"},
    {"unknown action names give kind 0", R"(<Timeline><Action>AC_XYZ,self,1,2@0+AC_D,self@1</Action></Timeline>)",
     "0[0:1,2] 1[9:0,0]", -1, ""},
    {"only the first track node of a name counts",
     R"(<Timeline><Pos>1,1@0</Pos><Pos>2,2@0</Pos></Timeline>)", "", KeyFrame::TRACK_POSITION, "0(0)=1,1,0,0"},
};

TEST_F(ElementFactoryTest, ConvertsXmlTimelines)
{
    for (const XmlTimelineCase& c : kXmlTimelineCases) {
        SCOPED_TRACE(c.name);
        BaseElement* element = BaseElement::create();
        Timeline* timeline = factory->createTimelineFromXml(parseXml(c.xml), element);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(describeActions(timeline), c.actions);
        if (c.valueTrack >= 0) {
            EXPECT_EQ(describeValues(timeline, c.valueTrack), c.values);
        }
        // A timeline made from XML comes with a count that belongs to the caller.
        timeline->release();
    }
}

TEST_F(ElementFactoryTest, XmlTimelineAttributes)
{
    Timeline* timeline = factory->createTimelineFromXml(
        parseXml(R"(<Timeline maxKeyFrames="5" loop="258">
<Pos relative="1">1,2@0</Pos><Scale relative="0">1,1@0</Scale></Timeline>)"),
        BaseElement::create());
    EXPECT_EQ(timeline->maxKeyFrames, 5);
    // 258 is 0x102, of which 0x02 is left.
    EXPECT_EQ(timeline->loopType, 2) << "low 8 bits";
    // relative is read from each track's own node, so one timeline can mix both kinds.
    EXPECT_TRUE(timeline->getTrack(KeyFrame::TRACK_POSITION)->relative);
    EXPECT_FALSE(timeline->getTrack(KeyFrame::TRACK_SCALE)->relative);
    timeline->release();

    Timeline* huge = factory->createTimelineFromXml(parseXml(R"(<Timeline maxKeyFrames="2000000000"/>)"),
                                                    BaseElement::create());
    // The number comes straight from the file, so it is capped before it can decide how much room
    // is set aside.
    EXPECT_LE(huge->maxKeyFrames, 4096);
    EXPECT_EQ(huge->loopType, 0);
    huge->release();
}

// The element-file fuzz corpus holds these files too.
TEST_F(ElementFactoryTest, TimelinePlayedAgainWhileItStartsDoesNothing)
{
    struct Case {
        const char* name;
        const char* xml;
    };
    // The keyframe at 0 is applied while its timeline is still starting, and it plays that same
    // timeline again, directly or by way of the other clip. Unchecked, the calls would nest
    // without end. The keyframe at 1 shows the clip, which reveals whether the outer play carried
    // on.
    const Case cases[] = {
        {"a clip playing itself from its first keyframe",
         R"(<FlashAnimation><BaseElement name="a"><Timeline ID="0"><Action>AC_PLT,self,0,0@0+AC_SV,self,0,1@1</Action></Timeline></BaseElement></FlashAnimation>)"},
        {"two clips playing each other",
         R"(<FlashAnimation><BaseElement name="a"><Timeline ID="0"><Action>AC_PLT,b,0,0@0+AC_SV,self,0,1@1</Action></Timeline></BaseElement>
<BaseElement name="b"><Timeline ID="0"><Action>AC_PLT,a,0,0@0+AC_SV,self,0,1@1</Action></Timeline></BaseElement></FlashAnimation>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        BaseElement* root = buildXml(c.xml);
        ASSERT_NE(root, nullptr);
        BaseElement* a = root->getChildWithName(str("a"));
        ASSERT_NE(a, nullptr);
        // Hidden by hand, so only the keyframe at 1 can make it visible.
        a->visible = false;
        // The root has no timeline of its own; the play reaches the clips below it. It is started
        // twice so that the nested play comes up again and the limit on log lines has something to
        // catch.
        root->playTimeline(0);
        root->playTimeline(0);
        EXPECT_TRUE(a->isTimelinePlaying(0));
        root->update(1.0f);
        EXPECT_TRUE(a->visible) << "the clip played on";
        EXPECT_FALSE(a->isTimelinePlaying(0));
        int lines = 0;
        // find yields a position, and comparing it with npos adds 1 for each line that holds the
        // text.
        for (const std::string& line : log.lines())
            lines += line.find("Timeline played again while it starts; the nested play is ignored") != std::string::npos;
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, 2) << "once per timeline";
    }
}

TEST_F(ElementFactoryTest, KeyFrameStorageGrowsWithTheKeyFramesHeld)
{
    Timeline* timeline = factory->createTimelineFromXml(
        parseXml(R"(<Timeline maxKeyFrames="4096"><Pos>1,2@0+3,4@1</Pos></Timeline>)"), BaseElement::create());
    Track* track = timeline->getTrack(KeyFrame::TRACK_POSITION);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(timeline->maxKeyFrames, 4096);
    EXPECT_EQ(track->keyFrameCount, 2);
    EXPECT_LE(track->keyFrames.capacity(), 64u) << "not the room the file asks for";
    // The argument lies in the very storage that has to grow, so moving that storage must not
    // spoil the keyframe being added. 2 + 100 makes the 102 below.
    for (int32_t i = 0; i < 100; ++i)
        timeline->addKeyFrame(track->keyFrames[1]);
    EXPECT_EQ(track->keyFrameCount, 102);
    // A keyframe takes 13 characters here including its space, so 26 cover the first two. Growth
    // must leave them as they were.
    EXPECT_EQ(describeValues(timeline, KeyFrame::TRACK_POSITION).substr(0, 26), "0(0)=1,2,0,0 1(0)=3,4,0,0 ");
    timeline->release();
}

TEST_F(ElementFactoryTest, XmlAttributesSetProperties)
{
    // The coordinates, scales, centers and sizes all differ, so two swapped attributes would show.
    // The unknown attribute must be passed over without stopping the build.
    BaseElement* e = buildXml(R"(<BaseElement name="panel" Color="1,0.5,0.25,0.75" x="10" y="-20" scaleX="2"
 scaleY="3" Rotation="45" rotationCenterX="4" rotationCenterY="5" translateX="6" translateY="7" visible="0"
 touchable="0" updateable="0" passTransformationsToChildren="0" passColorToChildren="0"
 passTouchEventsToAllChildren="1" width="100.7" height="50" anchorX="8" anchorY="9" anchor="CUSTOM"
 parentAnchor="BOTTOM|RIGHT" unknown="1"/>)");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name->getUtf8String(), "panel");
    EXPECT_FLOAT_EQ(e->color.g, 0.5f);
    EXPECT_FLOAT_EQ(e->color.a, 0.75f);
    EXPECT_FLOAT_EQ(e->x, 10);
    EXPECT_FLOAT_EQ(e->y, -20);
    EXPECT_FLOAT_EQ(e->scaleX, 2);
    EXPECT_FLOAT_EQ(e->scaleY, 3);
    EXPECT_FLOAT_EQ(e->rotation, 45);
    EXPECT_FLOAT_EQ(e->rotationCenterX, 4);
    EXPECT_FLOAT_EQ(e->rotationCenterY, 5);
    EXPECT_FLOAT_EQ(e->translateX, 6);
    EXPECT_FLOAT_EQ(e->translateY, 7);
    EXPECT_FALSE(e->visible);
    EXPECT_FALSE(e->hasFlag(BaseElement::FLAG_TOUCHABLE));
    EXPECT_FALSE(e->updateable);
    EXPECT_FALSE(e->passTransformationsToChildren);
    EXPECT_FALSE(e->passColorToChildren);
    EXPECT_TRUE(e->passTouchEventsToAllChildren);
    EXPECT_FLOAT_EQ(e->width, 100) << "an int attribute";
    EXPECT_FLOAT_EQ(e->height, 50);
    EXPECT_FLOAT_EQ(e->anchorX, 8);
    EXPECT_FLOAT_EQ(e->anchorY, 9);
    EXPECT_EQ(e->anchor, BaseElement::CUSTOM);
    // The bar joins two flag names, and their bits are combined into one value.
    EXPECT_EQ(e->parentAnchor, BaseElement::BOTTOM | BaseElement::RIGHT);
}

TEST_F(ElementFactoryTest, XmlAttributesApplyInDocumentOrder)
{
    // Scale sets both axes and scaleX only one, so the order decides: Scale written last overrides
    // the 2, while scaleX written last leaves the 5 on the y axis alone. Reading the attributes in
    // some other order would break files that rely on this.
    BaseElement* later = buildXml(R"(<BaseElement scaleX="2" Scale="5"/>)");
    EXPECT_FLOAT_EQ(later->scaleX, 5);
    BaseElement* earlier = buildXml(R"(<BaseElement Scale="5" scaleX="2"/>)");
    EXPECT_FLOAT_EQ(earlier->scaleX, 2);
    EXPECT_FLOAT_EQ(earlier->scaleY, 5);
}

TEST_F(ElementFactoryTest, XmlElementKinds)
{
    // An unknown root gives null, even with a known element inside it.
    EXPECT_EQ(buildXml("<Unknown><BaseElement/></Unknown>"), nullptr);

    BaseElement* root = buildXml(R"(<FlashAnimation>
  <Image src="5" quadToDraw="2" name="picture"/>
  <Mystery name="skipped"><BaseElement name="inside"/></Mystery>
  <Text name="label"/>
  <BaseElement name="plain"/>
</FlashAnimation>)");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->className(), "FlashAnimation");
    ASSERT_EQ(root->childrenCount(), 2) << "unknown nodes and text without the text subsystem give nothing";
    EXPECT_STREQ(root->getChild(0)->className(), "Image");
    // src and quadToDraw are given apart and end up in one resource id.
    EXPECT_EQ(static_cast<Image*>(root->getChild(0))->drawnQuad, ResourceId(5, 2));
    // Skipped nodes leave no gap, so the last of the four nodes sits at index 1.
    EXPECT_EQ(root->getChild(1)->name->getUtf8String(), "plain");
    EXPECT_FALSE(root->getChild(1)->independentTimelines);
    // A known element inside an unknown node is skipped along with it.
    EXPECT_EQ(root->getChildWithName(str("inside")), nullptr);

    std::string seenFont;
    // The hook makes the element from the Text node and reads the font itself; common attributes
    // such as the name are set by the factory on whatever the hook returns.
    ElementFactoryHooks::textFromXml = [&seenFont](const XMLNode* node) -> BaseElement* {
        seenFont = node->getAttribute(str("font"), str(""))->getUtf8String();
        return BaseElement::create();
    };
    BaseElement* withText = buildXml(R"(<BaseElement><Text font="7" name="label"/></BaseElement>)");
    ASSERT_EQ(withText->childrenCount(), 1);
    EXPECT_EQ(seenFont, "7");
    EXPECT_EQ(withText->getChild(0)->name->getUtf8String(), "label") << "attributes applied to the text too";
}

TEST_F(ElementFactoryTest, XmlEmptyTimelinesHideTheElement)
{
    // The node lists indices separated by semicolons. Each gets a timeline with one keyframe that
    // sets visible to 0, so playing it hides the element. An empty timeline in a message differs:
    // it leaves its slot null.
    BaseElement* root = buildXml(R"(<BaseElement><EmptyTimelines>1;3</EmptyTimelines></BaseElement>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTimeline(0), nullptr);
    EXPECT_EQ(root->getTimeline(2), nullptr);
    // Indices 1 and 3 are filled although 0 and 2 before them stay null.
    for (int32_t index : {1, 3}) {
        SCOPED_TRACE(index);
        ASSERT_NE(root->getTimeline(index), nullptr);
        EXPECT_EQ(root->getTimeline(index)->maxKeyFrames, 1);
        EXPECT_EQ(describeActions(root->getTimeline(index)), "0[2:0,0]");
    }
    root->playTimeline(3);
    EXPECT_FALSE(root->visible);
}

TEST_F(ElementFactoryTest, XmlTimelineIndicesNoFileUsesAreIgnored)
{
    // An ID that is too large, a negative one and a huge index in the list of empty timelines:
    // none of them may make the timeline list grow.
    BaseElement* root = buildXml(R"(<BaseElement><Timeline ID="5000000"/><Timeline ID="-1"/>
<EmptyTimelines>2000000000</EmptyTimelines></BaseElement>)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->timelinesCount(), 0);
}

TEST_F(ElementFactoryTest, ActionNames)
{
    // The order matters: a name's position plus 1 is its action kind, so AC_SE is 1 and AC_SDQ, at
    // position 11, is 12.
    const char* kNames[] = {"AC_SE", "AC_SV",  "AC_ST", "AC_SU",  "AC_PLT", "AC_PAT",
                            "AC_STT", "AC_JTF", "AC_D", "AC_SAP", "AC_SRC", "AC_SDQ"};
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(ElementFactory::actionKindForName(str(kNames[i])), i + 1) << kNames[i];
    // Names are matched with their case. 0 is the answer for anything unknown, null included,
    // which is why the kinds begin at 1.
    EXPECT_EQ(ElementFactory::actionKindForName(str("ac_sv")), 0);
    EXPECT_EQ(ElementFactory::actionKindForName(nullptr), 0);
}

} // namespace
