/*
 * Puts static interstitials on top of the age gate screen and checks their scale, touches, keys
 * and the cases with no button or no picture. The fixture writes one plain picture, and a small
 * cache maps a banner's id to that file; a delegate then builds the element and reports to
 * counting callbacks. Showing and hiding are animated, so the tests run frames before they read a
 * count that depends on an animation's end.
 */
#include "tests/game/app/ShellApp.h"

#include "game/ads/StaticInterstitialElement.h"
#include "game/ads/StaticInterstitialUiDelegate.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/bms/ICache.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/ZNative.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const Pixel kPicture {200, 40, 160, 255};

/// Pictures of banners as files in the caches folder, named after the banner's id.
class PictureCache : public NX3::Bms::ICache {
public:
    // Nothing to fetch: the fixture has already written the picture.
    void cache(const std::shared_ptr<NX3::Bms::BannerData>&) override { }
    NX3::FileSystemLocation location() override { return NX3::FileSystemLocation::Caches; }
    std::string packDirectoryPath(const NX3::Bms::BannerData&) override { return ""; }
    std::string packArchivePath(const NX3::Bms::BannerData&) override { return ""; }
    // Joined to the caches folder, the id "pic" gives pictures/pic.png, the file SetUp writes; the
    // two paths have to agree.
    std::string imagePath(const NX3::Bms::BannerData& banner) override { return "pictures/" + banner.id + ".png"; }
    bool isPackCached(const NX3::Bms::BannerData&) override { return false; }
    // Answers yes without looking at the disk, so a test must use an id whose file exists.
    bool isImageCached(const NX3::Bms::BannerData&) override { return true; }
};

/// The product past its start-up screen, a picture in the caches folder and the element
/// of a static interstitial put on top of the current screen.
class StaticInterstitialRenderTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        launch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        NX3::Services::instance()->set<NX3::Bms::ICache>(std::make_shared<PictureCache>());
        std::filesystem::create_directories(ZNative::getCachesDirectoryString() + "/pictures");
        std::vector<uint8_t> rgba;
        // One colour throughout, 320 * 480 = 153600 pixels of four bytes, so a sample taken
        // anywhere on the bare picture gives the same value.
        for (int i = 0; i < 320 * 480; ++i)
            rgba.insert(rgba.end(), {kPicture.r, kPicture.g, kPicture.b, 255});
        ASSERT_TRUE(writePng(ZNative::getCachesDirectoryString() + "/pictures/pic.png", 320, 480, rgba));
    }

    // The caption decides about the action button: an empty one or "#hidden" leaves it out.
    std::shared_ptr<NX3::Bms::BannerData> banner(const std::string& id, const std::string& caption)
    {
        auto data = std::make_shared<NX3::Bms::BannerData>();
        data->id = id;
        data->texts["en"] = caption;
        return data;
    }

    /// Shown through a delegate with counting callbacks.
    mok2::bms::StaticInterstitialElement* show(const std::string& id, const std::string& caption)
    {
        // Replaces the delegate of an earlier show in the same test, while the counters run on.
        delegate = std::make_unique<mok2::bms::StaticInterstitialUiDelegate>(banner(id, caption));
        delegate->setOnClosed([this] { ++closed; });
        delegate->setOnPressed([this] { ++pressed; });
        // The callbacks are set before show because a missing picture is reported during that
        // call, with no frame run.
        delegate->setOnFailed([this] { ++failed; });
        delegate->show();
        return delegate->getElement();
    }

    /// Through the screen the element lies on, which passes touches to touchable children only.
    void tap(BaseElement* element, float x, float y)
    {
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        // Needs an element that is on screen: one that failed to show has no parent.
        element->parent->onTouchDown(touch);
        element->parent->onTouchUp(touch);
    }

    std::unique_ptr<mok2::bms::StaticInterstitialUiDelegate> delegate;
    int closed = 0;
    int pressed = 0;
    int failed = 0;
};

} // namespace

TEST(StaticInterstitialScale, TheScreensAspectRatioPicksTheSideThePictureFits)
{
    struct Row {
        const char* name;
        float width;
        float height;
        bool byHeight;
    };
    // Height over width decides: 1.33 and 1.5 fit by height, 1.6 and 1.775 by width, 1.779 by
    // height again, and a wide screen by width.
    const Row rows[] = {
        {"768 x 1024, the first bound", 768, 1024, true},
        {"640 x 960", 640, 960, true},
        {"640 x 1024", 640, 1024, false},
        {"640 x 1136, below the last bound", 640, 1136, false},
        {"750 x 1334, just above it", 750, 1334, true},
        {"a wide screen", 1024, 768, false},
    };
    for (const Row& row : rows) {
        // With a 320 x 400 picture the two quotients differ in every row, so the wrong side cannot
        // pass: 640 x 960 gives 2.4 by height but 2 by width.
        const float scale = mok2::bms::StaticInterstitialElement::backgroundScale(row.width, row.height, 320, 400);
        EXPECT_FLOAT_EQ(scale, row.byHeight ? row.height / 400 : row.width / 320) << row.name;
    }
}

TEST_F(StaticInterstitialRenderTest, ThePictureGrowsInAndTakesTouchesOnlyOnceShown)
{
    mok2::bms::StaticInterstitialElement* element = show("pic", "Play now");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->hasBackground());
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(element->childrenCount(), 3) << "picture, action button, close button";
    // Few enough frames to be still inside the show animation.
    frames(5);
    tap(element, 320, 480);
    EXPECT_EQ(pressed, 0) << "a tap during the show animation";

    frames(40);
    // the 320 x 480 picture fills the 640 x 960 screen (ratio 1.5: fitted by height)
    EXPECT_PIXEL_NEAR(readPixel(320, 300), kPicture);
    // Close to the left edge: the scale 960 / 480 = 2 makes the picture 640 wide, so it must reach
    // this far.
    EXPECT_PIXEL_NEAR(readPixel(20, 480), kPicture);
    tap(element, 320, 300);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(closed, 0) << "a press leaves it on screen";
    EXPECT_FALSE(element->markedForRemoval);
}

TEST_F(StaticInterstitialRenderTest, KeyZeroClosesOnceAndEveryKeyIsSwallowed)
{
    mok2::bms::StaticInterstitialElement* element = show("pic", "#hidden");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->childrenCount(), 2) << "a hidden caption makes no action button";
    // Keeps the element alive after the hide animation has taken it off the screen, so its fields
    // can still be read below; release gives this hold back.
    element->retain();
    frames(40);
    EXPECT_TRUE(element->onKeyDown(7));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(element->onKeyDown(0));
    frames(10);
    // Comes ten frames after the first key 0, before the close is counted: it is swallowed too but
    // must not add a second close.
    EXPECT_TRUE(element->onKeyDown(0));
    frames(40);
    EXPECT_EQ(closed, 1) << "once, when the hide animation ends";
    // Accepts both stages of removal, marked for it or already detached from the parent.
    EXPECT_TRUE(element->markedForRemoval || element->parent == nullptr);
    element->release();
}

TEST_F(StaticInterstitialRenderTest, AnEmptyCaptionOrNoPicture)
{
    mok2::bms::StaticInterstitialElement* element = show("pic", "");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->childrenCount(), 2) << "an empty caption makes no action button";

    // without the banner cache there is no picture to show
    NX3::Services::instance()->set<NX3::Bms::ICache>(nullptr);
    mok2::bms::StaticInterstitialElement* missing = show("pic", "Play now");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->hasBackground());
    // The count covers both shows of this test, so 1 also says that the one with the empty caption
    // did not fail.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(missing->parent, nullptr) << "nothing shown";
}
