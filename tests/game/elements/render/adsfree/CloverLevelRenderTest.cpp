#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <memory>

namespace {

// the clover level of the third pack
constexpr int32_t kPack = 2;
constexpr int32_t kLevel = 4;

/// The premium edition's clover level as a player opens it, over a fresh progress record.
class CloverLevelRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
        setCurrentPackAndLevel({kPack, kLevel});
    }

    void TearDown() override
    {
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        GadgetArtRenderTest::TearDown();
    }

    /// The level's leaf pixel, a frame after it loads.
    Pixel leafOfTheLoadedLevel()
    {
        scene->release();
        scene = GameScene::create();
        scene->retain();
        scene->loadLevel(parseLevel(readTextFile(kMaps / "gadget_clover.xml")));
        step(1);
        render();
        // the clover's place (160, 300 level units), up on its top leaf
        return readPixel(325, 584);
    }

    Mok2Preferences* prefs = nullptr;
};

} // namespace

// The clover lies on the candy's way until a win takes it; later loads of the level leave it out.
TEST_F(CloverLevelRenderTest, TheCloverShowsUntilAWinHasTakenIt)
{
    ASSERT_TRUE(isPremiumEdition());
    loadArt({IMG_CLOVER, FL_CLOVER, IMG_STAR, FL_STAR});
    const Pixel shown = leafOfTheLoadedLevel();
    EXPECT_EQ(scene->getList(GameScene::CLOVERS)->nonNullCount, 1);
    setCloverCollected(kPack, kLevel, true);
    const Pixel taken = leafOfTheLoadedLevel();
    EXPECT_EQ(scene->getList(GameScene::CLOVERS)->nonNullCount, 0);
    // the half-clear dark leaf over the level's pale background
    EXPECT_LT(shown.r + 20, taken.r) << shown << " against " << taken;
    EXPECT_LT(shown.g + 20, taken.g) << shown << " against " << taken;
}
