/*
 * Checks layered animations in three ways: loading one from an encoded sample file, playing its
 * clips across the layers, and building copies from a prototype. The fixture registers an atlas
 * texture and a hook that looks prototypes up by resource id, so a test either decodes the sample
 * through the factory or adds a prototype and then asks for copies of it. Clip numbers are
 * timeline slot indexes, and the outcome depends on which slots each layer has. Objects that a
 * test plays from the sample file are retained first and released at its end.
 */
#include "nxkit/ui/FlashAnimation.h"

#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/Image.h"
#include "tests/ui/DrawLogTexture.h"
#include "tests/ui/ElementFileSupport.h"
#include "tests/ui/TimelineTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The images in the sample file refer to this id, as the expected drawn quads show, so it can't be
// changed here alone.
constexpr int64_t kAtlas = 12;
constexpr int64_t kParts = 41;

// Gives an empty string for a null element as well as for one without a name, so callers can pass
// the result of getChild unchecked.
std::string nameOf(BaseElement* element)
{
    return element && element->name ? element->name->getUtf8String() : "";
}

// Joins the child names in index order. A null child still takes its place, so a hole would show
// up as two commas in a row.
std::string layerNames(BaseElement* animation)
{
    std::string names;
    for (int32_t i = 0; i < animation->childrenCount(); ++i)
        names += (i ? "," : "") + nameOf(animation->getChild(i));
    return names;
}

/// A layer that moves to x = clip in each of its clips, and hides in clip 7.
BaseElement* makeLayer(const char* name, std::vector<int32_t> clips)
{
    BaseElement* layer = BaseElement::create();
    layer->setName(ZString::createWithCString(name));
    layer->independentTimelines = false;
    for (int32_t clip : clips) {
        // Start and end are equal, so x identifies the clip as soon as it plays: clip 7 puts the
        // layer at x = 7 without any update.
        Timeline* timeline = makeMoveTimeline(float(clip), float(clip), 1);
        // The action targets the layer itself, which lets a test see whether a copied layer acts
        // on itself or still on the prototype.
        if (clip == 7)
            timeline->addKeyFrame(KeyFrame::makeSingleAction(layer, ActionData::AC_SV, 0, 0, 0));
        layer->addTimelineWithIndex(timeline, clip);
    }
    return layer;
}

class FlashAnimationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        atlas = DrawLogTexture::make(kAtlas, 64, 64);
        // Quads 0 to 3 are 8 by 8 and sit side by side at x = 0, 8, 16 and 24.
        for (int32_t n = 0; n < 4; ++n)
            atlas->addQuad(n, Rect{float(n) * 8, 0, 8, 8}, Vector{0, 0});
        resources = std::make_unique<InstalledResources>(std::map<int64_t, Texture2D*>{{kAtlas, atlas}});
        // An unknown id yields null, which is how the tests with resource 99 reach the failure
        // path.
        ElementFactoryHooks::loadedElement = [this](int64_t resource) -> BaseElement* {
            auto it = prototypes.find(resource);
            return it == prototypes.end() ? nullptr : it->second;
        };
        factory = retained(ElementFactory::create());
    }
    void TearDown() override
    {
        for (auto& entry : prototypes)
            entry.second->release();
        // The hook captures this fixture, so it must not outlive it.
        ElementFactoryHooks::loadedElement = nullptr;
        factory->release();
        // The installed resources hold a raw pointer to the atlas, so they go before the atlas is
        // released.
        resources.reset();
        atlas->release();
        UiTest::TearDown();
    }

    FlashAnimation* loadLayered()
    {
        BaseElement* element = factory->createElementFromData(readElementFile("flash_layers.pb"));
        EXPECT_STREQ(element->className(), "FlashAnimation");
        return static_cast<FlashAnimation*>(element);
    }

    // Takes the retain that TearDown gives back. Expects an id not yet in the map, as the map
    // holds the only pointer for that release.
    void addPrototype(int64_t resource, BaseElement* prototype) { prototypes[resource] = retained(prototype); }

    /// Layers l4 (clip 4), l7 (clip 7), both (4 and 7), a hole, l1 (clip 1); the animation's own timeline 0.
    void addPartsPrototype()
    {
        FlashAnimation* prototype = FlashAnimation::create();
        prototype->addTimelineWithIndex(makeMoveTimeline(0, 1, 1), 0);
        prototype->addChild(makeLayer("l4", {4}));
        prototype->addChild(makeLayer("l7", {7}));
        prototype->addChild(makeLayer("both", {4, 7}));
        prototype->addChild(makeLayer("gone", {4}));
        prototype->addChild(makeLayer("l1", {1}));
        // Removal leaves an empty place instead of shifting: l1 stays at index 4 and the count
        // stays 5. The removed layer had clip 4, so it would appear in a clip 4 selection if it
        // were still there.
        prototype->removeChildWithIndex(3);
        addPrototype(kParts, prototype);
    }

    DrawLogTexture* atlas = nullptr;
    std::unique_ptr<InstalledResources> resources;
    std::map<int64_t, BaseElement*> prototypes;
    ElementFactory* factory = nullptr;
};

TEST_F(FlashAnimationTest, FileLoadsAtTheFirstPoseOfClipZero)
{
    FlashAnimation* anim = loadLayered();
    EXPECT_EQ(nameOf(anim), "anim");
    EXPECT_FLOAT_EQ(anim->width, 100);
    ASSERT_EQ(layerNames(anim), "frame,bl_glow,hand,xbl_shadow");
    BaseElement* frame = anim->getChild(0);
    BaseElement* glow = anim->getChild(1);
    BaseElement* hand = anim->getChild(2);
    BaseElement* shadow = anim->getChild(3);

    EXPECT_STREQ(frame->className(), "Image");
    EXPECT_EQ(static_cast<Image*>(frame)->drawnQuad, ResourceId(kAtlas, 2));
    EXPECT_FLOAT_EQ(frame->x, 10);
    EXPECT_FLOAT_EQ(frame->y, 20);
    EXPECT_EQ(frame->timelinesCount(), 4);
    // A slot without a timeline, unlike an index the layer doesn't have at all. Playing clip 2
    // hides this layer for that reason.
    EXPECT_EQ(frame->getTimeline(2), nullptr);
    EXPECT_EQ(glow->blendingMode, BLENDING_ADDITIVE);
    EXPECT_EQ(shadow->blendingMode, BLENDING_UNCHANGED);
    EXPECT_FLOAT_EQ(shadow->x, 1);
    EXPECT_FLOAT_EQ(shadow->height, 6);
    EXPECT_EQ(hand->anchor, BaseElement::CENTER);
    EXPECT_EQ(hand->parentAnchor, BaseElement::NO_PARENT_ANCHOR);
    EXPECT_FALSE(hand->visible) << "clip 0 has a slot on the hand but no timeline";
    EXPECT_TRUE(frame->visible);

    // Loading applies the first pose but leaves nothing playing. The cast gives the braced list a
    // single element type.
    for (BaseElement* element : {static_cast<BaseElement*>(anim), frame, glow, hand, shadow}) {
        SCOPED_TRACE(nameOf(element));
        EXPECT_FALSE(element->isTimelinePlaying(0));
    }
}

TEST_F(FlashAnimationTest, ClipTwoPlaysPerLayer)
{
    FlashAnimation* anim = retained(loadLayered());
    BaseElement* frame = anim->getChild(0);
    BaseElement* glow = anim->getChild(1);
    auto* hand = static_cast<Image*>(anim->getChild(2));
    // The finger is a child of the hand, not a layer, so the lookup has to descend.
    BaseElement* finger = anim->getChildWithName(ZString::createWithCString("finger"));
    BaseElement* shadow = anim->getChild(3);
    ASSERT_NE(finger, nullptr);

    anim->playTimeline(2);
    EXPECT_FALSE(frame->visible) << "slot 2 is empty";
    EXPECT_TRUE(glow->visible) << "no slot 2: keeps its state";
    EXPECT_TRUE(shadow->visible);
    EXPECT_TRUE(hand->visible) << "the first group fires at once";
    EXPECT_EQ(hand->anchor, BaseElement::CUSTOM);
    EXPECT_FLOAT_EQ(hand->anchorX, 3);
    EXPECT_FLOAT_EQ(hand->anchorY, 4);
    EXPECT_EQ(hand->drawnQuad, ResourceId(kAtlas, 0));
    EXPECT_TRUE(finger->isTimelinePlaying(2)) << "descendants of layers play too";

    anim->update(0.6f);
    EXPECT_EQ(hand->drawnQuad, ResourceId(kAtlas, 3));
    // Agrees with x = 15 at 0.5 s in ReplaceChildWithImage: 30 units a second from x = 0, so 18 at
    // 0.6 s.
    EXPECT_NEAR(finger->x, 18, 1e-4);
    anim->release();
}

TEST_F(FlashAnimationTest, ClipOneMovesAndTints)
{
    FlashAnimation* anim = retained(loadLayered());
    BaseElement* frame = anim->getChild(0);
    BaseElement* glow = anim->getChild(1);

    anim->playTimelineWithLoopType(1, Timeline::TIMELINE_REPLAY);
    EXPECT_EQ(frame->getTimeline(1)->loopType, Timeline::TIMELINE_REPLAY);
    EXPECT_EQ(glow->getTimeline(1)->loopType, Timeline::TIMELINE_REPLAY);
    EXPECT_TRUE(frame->isTimelinePlaying(1));

    // Playing again replaces the loop type and starts the clip over, so the update below lands at
    // 0.5 s.
    anim->playTimelineWithLoopType(1, Timeline::TIMELINE_NO_LOOP);
    anim->update(0.5f);
    // The frame starts the clip at x = 10, so it has moved 20 units by now.
    EXPECT_NEAR(frame->x, 30, 1e-4);
    EXPECT_NEAR(glow->color.g, 0.5f, 1e-4);
    EXPECT_NEAR(glow->color.b, 0.5f, 1e-4);

    anim->pauseTimeline(1);
    EXPECT_EQ(frame->getTimeline(1)->state, Timeline::TIMELINE_PAUSED);
    // Time passing while paused must not move the frame.
    anim->update(0.25f);
    EXPECT_NEAR(frame->x, 30, 1e-4);
    anim->stopTimeline(1);
    EXPECT_EQ(frame->getTimeline(1)->state, Timeline::TIMELINE_STOPPED);

    // Puts the layers back in the clip's first pose without starting it.
    anim->showTimelineStart(1);
    EXPECT_FLOAT_EQ(frame->x, 10);
    EXPECT_FALSE(frame->isTimelinePlaying(1));
    EXPECT_FALSE(glow->isTimelinePlaying(1));
    anim->release();
}

TEST_F(FlashAnimationTest, DelegateOfTheAnimationsOwnTimelinesOnly)
{
    FlashAnimation* anim = loadLayered();
    std::vector<std::string> events;
    RecordingDelegate delegate(&events);
    anim->setTimelinesDelegate(&delegate);
    EXPECT_EQ(anim->getTimeline(0)->delegate, &delegate);
    EXPECT_EQ(anim->getChild(0)->getTimeline(0)->delegate, nullptr);
    // The delegate is a local, so it is detached before it goes out of scope.
    anim->setTimelinesDelegate(nullptr);
}

// One selection: the clips asked for and the layer names expected, joined as layerNames does.
struct PartsCase {
    const char* name;
    std::vector<int32_t> clips;
    const char* layers;
};

// For {7, 4}, l4 matches 4, l7 matches 7, both matches twice but appears once, and l1 matches
// neither. The request order doesn't affect the layer order.
const PartsCase kPartsCases[] = {
    {"one clip", {1}, "l1"},
    {"no clips", {}, ""},
    {"two clips, each layer once in prototype order", {7, 4}, "l4,l7,both"},
    {"a clip no layer has", {900}, ""},
};

TEST_F(FlashAnimationTest, CreateFromResourceKeepsTheLayersOfTheClips)
{
    addPartsPrototype();
    for (const PartsCase& c : kPartsCases) {
        SCOPED_TRACE(c.name);
        FlashAnimation* result = FlashAnimation::createFromResource(kParts, false, c.clips);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(layerNames(result), c.layers);
        // Holds even when no layer is selected.
        EXPECT_NE(result->getTimeline(0), nullptr) << "the prototype's own timelines";
        for (int32_t i = 0; i < result->childrenCount(); ++i)
            EXPECT_FALSE(result->getChild(i)->independentTimelines);
    }
    EXPECT_EQ(FlashAnimation::createFromResource(99, true, {1}), nullptr);
}

TEST_F(FlashAnimationTest, AnimationPartsPlayTheirClips)
{
    addPartsPrototype();
    FlashAnimation* parts = createAnimationParts(kParts, {4, 7});
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(layerNames(parts), "l4,l7,both");
    parts->playTimeline(7);
    EXPECT_TRUE(parts->getChild(0)->visible) << "l4 has no slot 7: left alone";
    EXPECT_FALSE(parts->getChild(1)->visible) << "the copy's action hides the copy";
    EXPECT_FLOAT_EQ(parts->getChild(2)->x, 7);
    EXPECT_TRUE(prototypes[kParts]->getChild(1)->visible) << "the prototype is untouched";
}

TEST_F(FlashAnimationTest, CopiesShareActionDataOnlyWhenAsked)
{
    addPartsPrototype();
    // The layer must have a timeline in slot 7 with an action track; makeLayer adds that action
    // for clip 7 only.
    auto firstData = [](BaseElement* layer) {
        return layer->getTimeline(7)->getTrack(KeyFrame::TRACK_ACTIONS)->keyFrames[0].value.actions->items[0]->data;
    };
    ActionData* original = firstData(prototypes[kParts]->getChild(1));
    // Child 0 here is the copy of prototype child 1: l4 has no clip 7 and drops out, so l7 moves
    // to the front.
    EXPECT_EQ(firstData(FlashAnimation::createFromResourceWithChildren(kParts, {7})->getChild(0)), original);
    EXPECT_NE(firstData(FlashAnimation::createFromResource(kParts, false, {7})->getChild(0)), original);

    BaseElement* whole = FlashAnimation::createCopyOfResource(kParts, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_STREQ(whole->className(), "FlashAnimation");
    EXPECT_EQ(whole->childrenCount(), 5) << "a full copy keeps the hole";
    EXPECT_EQ(FlashAnimation::createCopyOfResource(99, false), nullptr);
}

TEST_F(FlashAnimationTest, CopyKeepsBatching)
{
    FlashAnimation* anim = FlashAnimation::create();
    anim->drawBatched = true;
    anim->addChild(makeLayer("a", {0}));
    auto* copy = static_cast<FlashAnimation*>(anim->copy(true, true, false));
    EXPECT_STREQ(copy->className(), "FlashAnimation");
    EXPECT_TRUE(copy->drawBatched);
    EXPECT_EQ(layerNames(copy), "a");
    // The default is false, so the true seen on the copy must have come from its source.
    EXPECT_FALSE(FlashAnimation::create()->drawBatched);
}

TEST_F(FlashAnimationTest, ReplaceChildWithImage)
{
    FlashAnimation* anim = retained(loadLayered());
    BaseElement* hand = anim->getChild(2);
    anim->replaceChildWithImage(ZString::createWithCString("finger"), true, ResourceId(kAtlas, 1));
    BaseElement* replaced = hand->getChild(0);
    ASSERT_STREQ(replaced->className(), "Image");
    // The image takes over the name, the parent and the timelines of the child it replaces, so
    // lookups and clips keep working.
    EXPECT_EQ(anim->getChildWithName(ZString::createWithCString("finger")), replaced);
    EXPECT_EQ(replaced->parent, hand);
    EXPECT_EQ(static_cast<Image*>(replaced)->drawnQuad, ResourceId(kAtlas, 1));
    EXPECT_FALSE(replaced->independentTimelines);
    ASSERT_NE(replaced->getTimeline(2), nullptr);

    anim->playTimeline(2);
    anim->update(0.5f);
    EXPECT_NEAR(replaced->x, 15, 1e-4) << "the image plays the child's clip";

    // A name that matches nothing leaves the layers as they were.
    anim->replaceChildWithImage(ZString::createWithCString("nobody"), false, ResourceId(kAtlas, 1));
    EXPECT_EQ(anim->childrenCount(), 4);
    anim->release();
}

} // namespace
