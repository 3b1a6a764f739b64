/*
 * Checks copies of a loaded animation that hold only the layers their clips need and build each
 * clip's timelines on first use. SetUp makes a three-layer prototype and hands it out through
 * ElementFactoryHooks::loadedElement, so the code under test finds it by resource id. The tests
 * then compare layer names, timeline counts, delegates and rendered pixels with the prototype or
 * with a full copy from FlashAnimation::createCopyOfResource. The hook reads the fixture's loaded
 * flag at each call, so a test can take the prototype away halfway through.
 */
#include "game/shell/LazyFlashAnimation.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ElementFactoryHooks.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/TimelineDelegate.h"
#include "tests/ui/render/RenderTest.h"

#include <string>
#include <vector>

namespace {

// Any number will do, as long as the hook and the tests use the same one.
constexpr int64_t kResource = 77;

/// A coloured 16 x 16 layer that slides right in each of its clips, by as many units as the clip's index.
BaseElement* makeLayer(const char* name, RGBAColor color, float y, const std::vector<int32_t>& clips)
{
    RectangleElement* layer = RectangleElement::create();
    layer->filled = 1;
    layer->rectColor = color;
    layer->setSize(16.0f, 16.0f);
    layer->setPosition(0.0f, y);
    layer->setName(ZString::createWithUtf8(name));
    layer->independentTimelines = false;
    for (int32_t clip : clips) {
        Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
        timeline->addKeyFrame(KeyFrame::makePosition(0.0f, y, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
        // The end x is 4 * (clip + 1): clip 0 slides to 4 and clip 2 to 12, so the pixels tell the
        // clips apart.
        timeline->addKeyFrame(KeyFrame::makePosition(4.0f * float(clip + 1), y, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f));
        // Each timeline goes in at its clip's own index, so B's lone clip 2 leaves an empty slot 0
        // below it. The hiding test depends on that gap.
        layer->addTimelineWithIndex(timeline, clip);
    }
    return layer;
}

// Only its address matters: the tests compare delegate pointers, and the callback does nothing.
struct NamedDelegate : TimelineDelegate {
    void timelineFinished(Timeline*) override { }
};

/// A prototype of three layers: A has clips 0 and 2, B clip 2, C clip 0; the root has clips 0 and 2.
class LazyFlashAnimationTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        prototype = FlashAnimation::create();
        // The fixture keeps its own reference until TearDown, so the hook can hand the prototype
        // out throughout the test.
        prototype->retain();
        prototype->setSize(64.0f, 64.0f);
        prototype->addChild(makeLayer("A", {1, 0, 0, 1}, 0.0f, {0, 2}));
        prototype->addChild(makeLayer("B", {0, 1, 0, 1}, 20.0f, {2}));
        prototype->addChild(makeLayer("C", {0, 0, 1, 1}, 40.0f, {0}));
        // The root's timelines hold no key frames; they are there so that the root itself has
        // clips 0 and 2 to copy.
        for (int32_t clip : {0, 2})
            prototype->addTimelineWithIndex(Timeline::createWithMaxKeyFrames(1), clip);
        ElementFactoryHooks::loadedElement = [this](int64_t resource) -> BaseElement* {
            return resource == kResource && loaded ? prototype : nullptr;
        };
    }

    void TearDown() override
    {
        // The hook captures the fixture, so it must go first, or a later call would read a
        // destroyed object.
        ElementFactoryHooks::loadedElement = nullptr;
        prototype->release();
        // The tests never release the copies they create, so the pool is emptied here and does not
        // carry them into the next test.
        ZAutoreleasePool::drain();
    }

    // Joins the children's names in order, so one comparison with "AB" checks which layers there
    // are and how they are ordered.
    static std::string layers(BaseElement* animation)
    {
        std::string names;
        for (int32_t i = 0; i < animation->childrenCount(); ++i)
            names += animation->getChild(i)->name->getUtf8String();
        return names;
    }

    // The qualified call reads BaseElement's own slots and bypasses an override.
    // LazyFlashAnimation's getTimeline builds a missing clip, so a plain call would create the
    // timelines it is meant to count.
    static int32_t timelinesOf(BaseElement* element)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < element->timelinesCount(); ++i)
            count += element->BaseElement::getTimeline(i) ? 1 : 0;
        return count;
    }

    /// The element drawn alone after a quarter of its clip.
    std::vector<uint8_t> renderClip(BaseElement* animation, int32_t clip)
    {
        animation->playTimeline(clip);
        animation->update(0.25f);
        // Both renders start from the same black background, so whole images can be compared.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        animation->draw();
        return readPixels(0, 0, kRenderSize, kRenderSize);
    }

    FlashAnimation* prototype = nullptr;
    // A test clears this to make the hook answer null, as if the resource were not loaded.
    bool loaded = true;
};

} // namespace

TEST_F(LazyFlashAnimationTest, ClipTwoKeepsTheLayersThatPlayItWithoutAnyTimeline)
{
    LazyFlashAnimation* lazy = LazyFlashAnimation::createWithTimeline(kResource, 2);
    ASSERT_NE(lazy, nullptr);
    EXPECT_STREQ(lazy->className(), "LazyFlashAnimation");
    // C plays only clip 0, so a copy made for clip 2 leaves it out, while A and B keep the
    // prototype's order. A copy made for both clips needs all three.
    EXPECT_EQ(layers(lazy), "AB");
    EXPECT_EQ(lazy->width, 64.0f);
    EXPECT_EQ(timelinesOf(lazy), 0);
    EXPECT_EQ(timelinesOf(lazy->getChild(0)), 0);
    EXPECT_EQ(layers(LazyFlashAnimation::create(kResource, {0, 2})), "ABC");
}

TEST_F(LazyFlashAnimationTest, AClipIsBuiltOnceOnFirstUseRootAndLayers)
{
    LazyFlashAnimation* lazy = LazyFlashAnimation::createWithTimeline(kResource, 2);
    Timeline* built = lazy->getTimeline(2);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, prototype->getTimeline(2)) << "a copy, not the prototype's";
    // Asking the root was enough: the same call built the layers' timelines for the clip.
    EXPECT_NE(lazy->getChild(0)->getTimeline(2), nullptr);
    EXPECT_NE(lazy->getChild(1)->getTimeline(2), nullptr);
    EXPECT_EQ(lazy->getChild(0)->getTimeline(0), nullptr) << "only the clip asked for";
    EXPECT_EQ(lazy->getTimeline(2), built);
    Timeline* layerTimeline = lazy->getChild(0)->getTimeline(2);
    lazy->playTimeline(2);
    EXPECT_EQ(lazy->getTimeline(2), built) << "playing does not build again";
    EXPECT_EQ(lazy->getChild(0)->getTimeline(2), layerTimeline);
    EXPECT_TRUE(lazy->getChild(0)->isTimelinePlaying(2));
}

TEST_F(LazyFlashAnimationTest, ALowerClipAfterAHigherOneIsStillBuilt)
{
    LazyFlashAnimation* lazy = LazyFlashAnimation::create(kResource, {0, 2});
    ASSERT_NE(lazy->getTimeline(2), nullptr);
    // Building clip 2 first leaves slot 0 present but empty, so an empty slot must count as not
    // yet built.
    EXPECT_NE(lazy->getTimeline(0), nullptr);
    EXPECT_NE(lazy->getChild(2)->getTimeline(0), nullptr) << "layer C's clip 0";
}

TEST_F(LazyFlashAnimationTest, ADelegateSetBeforeOrAfterTheBuildReachesTheRootTimeline)
{
    NamedDelegate before;
    NamedDelegate after;
    LazyFlashAnimation* lazy = LazyFlashAnimation::create(kResource, {0, 2});
    lazy->setTimelinesDelegate(&before);
    lazy->playTimeline(2);
    // The delegate was set while no timeline existed, so the copy has to remember it and give it
    // to the timeline that playTimeline builds.
    EXPECT_EQ(lazy->getTimeline(2)->delegate, &before);
    lazy->setTimelinesDelegate(&after);
    EXPECT_EQ(lazy->getTimeline(2)->delegate, &after);
    EXPECT_EQ(lazy->getTimeline(0)->delegate, &after) << "built after the change";
}

TEST_F(LazyFlashAnimationTest, AnUnknownClipOrAnUnloadedPrototypeBuildsNothing)
{
    NamedDelegate delegate;
    LazyFlashAnimation* lazy = LazyFlashAnimation::create(kResource, {0, 2});
    lazy->setTimelinesDelegate(&delegate);
    // Clip 5 is neither in the prototype nor among the clips asked for: the lookup gives null and
    // playing it changes nothing. A negative index is treated the same way.
    EXPECT_EQ(lazy->getTimeline(5), nullptr);
    lazy->playTimeline(5);
    EXPECT_EQ(lazy->getTimeline(-1), nullptr);
    EXPECT_EQ(timelinesOf(lazy), 0);

    // The prototype is looked up again at build time, not only at creation. With the hook now
    // answering null, the existing copy cannot build its clips and a new copy cannot be made.
    loaded = false;
    EXPECT_EQ(lazy->getTimeline(2), nullptr);
    lazy->playTimeline(0);
    EXPECT_EQ(timelinesOf(lazy), 0);
    EXPECT_EQ(LazyFlashAnimation::createWithTimeline(kResource, 2), nullptr);
}

TEST_F(LazyFlashAnimationTest, ALazyCopyDrawsTheSamePixelsAsAFullCopy)
{
    // the full copy also has layer B, which hides because it has clips but not this one
    const std::vector<uint8_t> full = renderClip(FlashAnimation::createCopyOfResource(kResource, false), 0);
    // Made for clip 0 alone, this copy has only A and C, while the full copy has B too and must
    // hide it.
    const std::vector<uint8_t> lazy = renderClip(LazyFlashAnimation::createWithTimeline(kResource, 0), 0);
    EXPECT_TRUE(lazy == full) << "the two copies draw differently";
    // red and blue a quarter of the way to x = 4, nothing where B would be
    EXPECT_PIXEL(readPixel(2, 4), (Pixel{255, 0, 0, 255}), 0);
    // After 0.25 the layers stand at x = 0.25 * 4 = 1 and cover x 1 to 17, so x = 2 is inside
    // them. The y values 4, 24 and 44 fall in the bands of A (0 to 16), B (20 to 36) and C (40 to
    // 56).
    EXPECT_PIXEL(readPixel(2, 24), (Pixel{0, 0, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(2, 44), (Pixel{0, 0, 255, 255}), 0);
}

// Layer B has clip 2 and so an empty slot for clip 0; layer C has no slot for clip 2: playing a clip hides a layer
// with an empty slot for it, and only that one, in a lazy copy as in a full one, though the lazy copy had built
// none of the layer's clips.
TEST_F(LazyFlashAnimationTest, ALayerWithAnEmptySlotForTheClipHidesAsInAFullCopy)
{
    struct Case {
        int32_t clip;
        const char* hidden;
    };
    for (const Case& c : {Case{0, "B"}, Case{2, ""}}) {
        SCOPED_TRACE(c.clip);
        BaseElement* full = FlashAnimation::createCopyOfResource(kResource, false);
        // Both clips are asked for so that the copy holds all three layers. One made for clip 0
        // alone would have no B to hide.
        LazyFlashAnimation* lazy = LazyFlashAnimation::create(kResource, {0, 2});
        ASSERT_EQ(layers(lazy), "ABC");
        full->playTimeline(c.clip);
        lazy->playTimeline(c.clip);
        std::string hidden;
        for (int32_t i = 0; i < lazy->childrenCount(); ++i) {
            EXPECT_EQ(lazy->getChild(i)->visible, full->getChild(i)->visible) << i;
            hidden += lazy->getChild(i)->visible ? "" : lazy->getChild(i)->name->getUtf8String();
        }
        EXPECT_EQ(hidden, c.hidden);
        // renderClip plays the clip a second time on both copies, so a replay has to give the same
        // picture too.
        EXPECT_TRUE(renderClip(lazy, c.clip) == renderClip(full, c.clip)) << "the two copies draw differently";
    }
}
