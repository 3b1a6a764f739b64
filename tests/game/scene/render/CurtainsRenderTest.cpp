#include "game/elements/Curtains.h"

#include "tests/app/SampleBundleResources.h"
#include "tests/game/scene/render/SceneRender.h"

namespace {

bool same(Pixel a, Pixel b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The sample bundle's firefly art and animation, the curtains' bars among its layers.
class CurtainsRenderTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        SceneRenderTest::SetUp();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        for (int64_t resource : {IMG_FIREFLY, FL_FIREFLY})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }
    void TearDown() override
    {
        // the scene's elements go before the art they show
        scene->release();
        scene = nullptr;
        ZAutoreleasePool::drain();
        closeSampleBundle(manager);
        SceneRenderTest::TearDown();
    }

    ResourceMgr* manager = nullptr;
};

} // namespace

// Nothing of the curtains shows before a playback; the playback closes them
// over the top and the bottom edge, and they slide out when it stops.
TEST_F(CurtainsRenderTest, TheBarsCloseOverBothEdgesDuringAPlayback)
{
    scene->loadLevel(parseLevel(readTextFile(kMaps / "starter.xml")));
    ASSERT_NE(scene->getCurtains()->getTopBar(), nullptr);
    step(5);
    render();
    const Pixel top = readPixel(320, 8);
    const Pixel bottom = readPixel(320, 952);
    const Pixel middle = readPixel(320, 480);

    scene->startReplay();
    step(40);
    render();
    EXPECT_FALSE(same(readPixel(320, 8), top)) << "the top bar";
    EXPECT_FALSE(same(readPixel(320, 952), bottom)) << "the bottom bar";
    EXPECT_TRUE(same(readPixel(320, 480), middle)) << "the middle stays clear";

    scene->stopReplay();
    step(60);
    EXPECT_FALSE(scene->getCurtains()->isActive());
    render();
    EXPECT_TRUE(same(readPixel(320, 8), top));
    EXPECT_TRUE(same(readPixel(320, 952), bottom));
}
