/*
 * Drives the promo curtain through its whole life: rolling down and up, taps and drags on the
 * hook, rotation between banners, captions, links, forced banners and the butterfly. A test
 * configures a banner system for a location, makes a curtain for that placement, then steps frames
 * so that the physics and the animations move. Results are read from the curtain itself and from
 * three recordings: delegate calls, ad events and opened URLs. The system has to be configured
 * before the curtain is made, and one curtain exists at a time.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/CurtainBannerSystem.h"
#include "game/shell/MasterGameDesign.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/screen/BProcessing.h"
#include "game/widgets/screen/Butterfly.h"
#include "game/widgets/screen/HookButton.h"
#include "game/widgets/screen/PromoBanner.h"
#include "nxad/AdsEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes the calls down as text in the order they come, so a test can compare the whole sequence
// at once and also notices a call too many.
struct RecordingBannerDelegate : PromoBannerDelegate {
    void onPromoBannerLink(ZString* link) override { events.push_back("link " + link->getUtf8String()); }
    void onPromoBannerRolledDown(bool byPlayer) override { events.push_back(byPlayer ? "down by player" : "down"); }
    void onPromoBannerRolledUp() override { events.push_back("up"); }
    std::vector<std::string> events;
};

// The document is autoreleased and the returned root belongs to it, so the node is meant for
// immediate use, before the pool is drained.
XMLNode* parse(const std::string& xml)
{
    auto* document = new XMLDocument();
    document->init();
    document->autorelease();
    document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
    return document->root;
}

// Reads the real design document from the source tree. If it can't be opened the result is an
// empty string rather than an error.
std::string designDocument()
{
    std::ifstream in(std::string(NX_SOURCE_DIR) + "/assets/maps/!_MasterGameDesignDocument.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A curtain banner of the main menu (or the pause menu) with a link, a weight and an English text.
std::string curtainBanner(int id, const std::string& link, const std::string& text, const std::string& location = "main_menu",
                   int weight = 1)
{
    // The id doubles as the image id, which is why configure can find the picture file by the
    // banner's id. Link and text go in unescaped, so they must already be valid XML content.
    return "<banner id=\"" + std::to_string(id) + "\" image_id=\"" + std::to_string(id) +
           "\" type=\"curtain\" location=\"" + location + "\" weight=\"" + std::to_string(weight) + "\"><url>" + link +
           "</url><text><en>" + text + "</en></text></banner>";
}

class PromoBannerTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        for (int64_t resource : {IMG_PROMO, IMG_PROMOBANNER, IMG_MENU_SETTINGS, IMG_BUTTERFLY, FL_BUTTERFLY})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        // The lock is a singleton and outlives a test, so a lock left by an earlier one is cleared
        // here.
        ButtonLock::instance().locked = false;
        // The directory comes first because the property store below names a file inside it.
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>(ZNative::getCachesDirectoryString() + "/curtain-prefs.nxps"));
        preferences = (new Preferences())->init();
        // made before the pictures are written: a new manager tidies the picture cache
        BannerSystemManager::instance();
        useDesign(designDocument());
        setScreenHeight(960);
        // Ad events are collected in order in `shown`. The callback captures the fixture.
        watched = NX3::getEventBus()->subscribeVoid<Events::AdsAdWatched>(
            [this](const Events::AdsAdWatched& event) { shown.push_back(event); });
        // Records the URL and reports success, so no test opens a real page.
        NX3::Host::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // The opener is replaced first because it captures the fixture. The curtain is then dropped
    // and the pool drained while preferences and the property store still exist, and the screen
    // size goes back to the render area because it is static state that the next test would
    // inherit.
    void TearDown() override
    {
        NX3::Host::setUrlOpener({});
        drop();
        ZAutoreleasePool::drain();
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ScreenSizeMgr::setScreenSize(kRenderSize, kRenderSize);
        ScreenSizeMgr::setDrawableSize(kRenderSize, kRenderSize);
        BundleWidgetsTest::TearDown();
    }

    // Hands the document straight to the singleton. Curtains made afterwards read the new design,
    // and SetUp puts the full one back for the next test.
    static void useDesign(const std::string& xml)
    {
        MasterGameDesign::instance()->xmlLoaded(parse(xml), MasterGameDesign::getDocumentName(), true);
    }

    // The screen stays 640 × 960 and just the drawable height changes: 960 keeps the 2:3 shape,
    // 1136 makes it taller.
    static void setScreenHeight(int height)
    {
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, height);
    }

    /// A curtain system of the location fed with the banners; the ones in `pictures` have decodable pictures.
    CurtainBannerSystem* configure(int32_t location, const std::string& banners, std::vector<int> pictures = {})
    {
        for (int id : pictures) {
            // 64 bytes are 4 × 4 pixels of four channels. The check that follows makes sure the
            // picture decodes, since a banner without a usable picture would take a different
            // path.
            EXPECT_TRUE(writePng(bannerImagePath(id), 4, 4, std::vector<uint8_t>(64, 200)));
            EXPECT_TRUE(ZNative::isValidImageFile(ZString::createWithStdString(bannerImagePath(id)))) << bannerImagePath(id);
        }
        auto* system = (new CurtainBannerSystem())->initWithLocation(location);
        // Registering comes before the release because the system is still used afterwards; the
        // manager's hold keeps it alive.
        BannerSystemManager::instance()->registerBannerSystem(system);
        system->release();
        system->cacheWithXMLNode(parse("<remotedata><response>change</response>" + banners + "</remotedata>"));
        return system;
    }

    // Takes the curtain out of the tree and then gives up the fixture's own reference. Without a
    // curtain it does nothing, so both make and TearDown can call it freely.
    void drop()
    {
        if (!banner)
            return;
        root->removeChild(banner);
        banner->release();
        banner = nullptr;
    }

    // Drops the previous curtain before building the next. A refused initWith gives null and
    // leaves `banner` null too, so tests can check the refusal directly. The delegate is set after
    // initWith.
    PromoBanner* make(int32_t placement)
    {
        drop();
        auto* made = new PromoBanner();
        if (!made->initWith(placement, {})) {
            made->release();
            return nullptr;
        }
        made->delegate = &listener;
        root->addChild(made);
        banner = made;
        return made;
    }

    /// Frames of 1/60 s; the world steps its fixed step in each.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            root->update(1.0f / 60.0f);
    }

    /// Frames until the curtain rests fully down, at most limit; the count used.
    int framesUntilDown(int limit)
    {
        // The check follows the step, so the smallest result is 1, and -1 means the limit ran out.
        // A limit of 120 stands for two seconds, 180 for three.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (banner->isFullyDown())
                return i;
        }
        return -1;
    }

    static NX::Touch touchAt(float x, float y) { return NX::Touch{0, x, y, 1.0f}; }

    /// Press and release on the hook without moving.
    void tapHook()
    {
        // The point is taken once, before the frame in between, so the release lands exactly where
        // the press did even if the hook has moved.
        const NX::Touch touch = touchAt(banner->getHook()->x, banner->getHook()->y);
        ASSERT_TRUE(banner->onTouchDown(touch));
        frames(1);
        ASSERT_TRUE(banner->onTouchUp(touch));
    }

    // Counts the leaf systems in both layers. Both must exist, so this is for the menu placement,
    // not the pause one.
    int leaves() const
    {
        return banner->frontLeavesLayer->childrenCount() + banner->backLeavesLayer->childrenCount();
    }

    Preferences* preferences = nullptr;
    PromoBanner* banner = nullptr;
    RecordingBannerDelegate listener;
    std::vector<Events::AdsAdWatched> shown;
    std::vector<std::string> opened;
    NX3::Subscription watched;
};

// With no banners configured the menu curtain still works, and its event carries an empty banner
// id. The event is expected straight after rollDown, before a frame has passed, so it reports the
// opening and not the arrival at the bottom.
TEST_F(PromoBannerTest, RollingDownReachesTheLimitAndReportsTheCurtain)
{
    configure(0, "");
    ASSERT_NE(make(0), nullptr) << "the menu shows its built-in artwork without banners";
    frames(30);
    EXPECT_TRUE(banner->isRolledUp());
    EXPECT_NEAR(banner->curtainTravel(), 0.0f, 1.0f) << "the motor holds it up";
    banner->rollDown(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, 4);
    EXPECT_EQ(shown[0].location, 1);
    EXPECT_EQ(shown[0].reason, 9);
    EXPECT_EQ(shown[0].bannerId, "");
    EXPECT_EQ(shown[0].bannerKind, 3);
    const int used = framesUntilDown(120);
    EXPECT_GT(used, 0) << "down within two seconds of frames";
    EXPECT_NEAR(banner->dimLayer->color.a, 0.7f, 0.01f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"down by player"}));
}

// The same gesture rolls the curtain down and, once it is down, up again. The final event list
// shows one report for each of the two taps and marks the opening as the player's.
TEST_F(PromoBannerTest, HookTapTogglesTheCurtain)
{
    configure(0, "");
    ASSERT_NE(make(0), nullptr);
    frames(30);
    tapHook();
    EXPECT_FALSE(banner->isRolledUp());
    EXPECT_GT(framesUntilDown(180), 0);
    tapHook();
    EXPECT_TRUE(banner->isRolledUp());
    frames(120);
    EXPECT_NEAR(banner->curtainTravel(), 0.0f, 2.0f) << "back up";
    EXPECT_EQ(listener.events, (std::vector<std::string>{"down by player", "up"}));
    // This touch is 100 units beside the hook and so outside the reach of 70: it is refused.
    EXPECT_FALSE(banner->onTouchDown(touchAt(banner->getHook()->x + 100.0f, banner->getHook()->y)))
        << "70 units is the reach";
}

// Follows two openings. The banner chosen at the start must stay through the descent and a further
// second at rest, and changes after the curtain has been sent up.
TEST_F(PromoBannerTest, LeavesFallOncePerOpeningAndTheNextBannerWaitsForTheCurtainToRise)
{
    CurtainBannerSystem* system =
        configure(0, curtainBanner(1, "https://a.invalid", "One") + curtainBanner(2, "https://b.invalid", "Two"), {1, 2});
    ASSERT_NE(make(0), nullptr);
    ASSERT_TRUE(system->hasSeveralBanners());
    const int32_t first = system->currentBanner()->id;
    banner->rollDown(false);
    framesUntilDown(180);
    EXPECT_EQ(leaves(), 2) << "one system in front, one behind";
    frames(60);
    EXPECT_EQ(system->currentBanner()->id, first) << "no rotation while down";
    banner->rollUp();
    frames(120);
    EXPECT_NE(system->currentBanner()->id, first) << "the weighted rotation moved on";
    // Leaves of the first opening may still be there, so the second opening is measured against
    // this count and not against zero.
    const int afterFirst = leaves();
    banner->rollDown(false);
    framesUntilDown(180);
    EXPECT_GT(leaves(), afterFirst) << "a new opening, new leaves";
}

TEST_F(PromoBannerTest, ArrowsOnlyWithSeveralBanners)
{
    configure(0, curtainBanner(1, "https://a.invalid", "One"), {1});
    ASSERT_NE(make(0), nullptr);
    EXPECT_FALSE(banner->nextButton->visible);
    EXPECT_FALSE(banner->previousButton->visible);
    // A press on the hidden arrow is sent anyway. With one banner there is nothing to move to, so
    // the number of events must not change.
    const size_t before = shown.size();
    banner->onButtonPressed(PromoBanner::BUTTON_NEXT);
    EXPECT_EQ(shown.size(), before) << "only the tap sound";
    // A new system for the same location takes over, and the curtain is built again because the
    // arrows are checked on a fresh one.
    configure(0, curtainBanner(1, "https://a.invalid", "One") + curtainBanner(2, "https://b.invalid", "Two"), {1, 2});
    ASSERT_NE(make(0), nullptr);
    EXPECT_TRUE(banner->nextButton->visible);
    banner->onButtonPressed(PromoBanner::BUTTON_NEXT);
    ASSERT_FALSE(shown.empty());
    // The same reason that rollDown(true) reports; rollDown(false) and the forced banner report 0
    // in the tests below.
    EXPECT_EQ(shown.back().reason, 9);
}

// The caption's button id tells which content was built: the banner's own with a caption, the
// banner's own without one because of the `#hidden` text, or the built-in artwork when the banner
// has no picture.
TEST_F(PromoBannerTest, CaptionsFollowTheBannerText)
{
    struct Case {
        const char* name;
        std::string text;
        bool picture;
        int captionId; // -1: no caption
    };
    const Case cases[] = {{"captioned", "Play", true, PromoBanner::BUTTON_BANNER_CAPTION},
                          {"hidden caption", "#hidden", true, -1},
                          {"no picture", "Play", false, PromoBanner::BUTTON_BUILT_IN_CAPTION}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier cases write picture 7 to disk, and it would still be there for the case that
        // needs a banner without one.
        std::filesystem::remove(bannerImagePath(7));
        configure(0, curtainBanner(7, "https://a.invalid", c.text), c.picture ? std::vector<int>{7} : std::vector<int>{});
        ASSERT_NE(make(0), nullptr);
        frames(1);
        BaseElement* content = banner->currentContent;
        ASSERT_NE(content, nullptr);
        ::Button* caption = nullptr;
        // Looks at direct children of the content alone; with no button among them the id compared
        // is -1.
        for (int32_t i = 0; i < content->childrenCount(); ++i)
            if (auto* b = dynamic_cast<::Button*>(content->getChild(i)))
                caption = b;
        EXPECT_EQ(caption ? caption->buttonId : -1, c.captionId);
    }
}

// A web address goes to the URL opener and an internal link to the delegate. The link to an app's
// store page must reach neither of them.
TEST_F(PromoBannerTest, LinksOpenOutsideOrGoToTheScreen)
{
    struct Case {
        const char* name;
        std::string link;
        std::vector<std::string> opened;
        std::vector<std::string> delegated;
    };
    const Case cases[] = {
        {"web page", "https://example.invalid/x", {"https://example.invalid/x"}, {}},
        {"internal", "lk:store", {}, {"link lk:store"}},
        {"another app's store page", "lk:app:42", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(0, curtainBanner(3, c.link, "Go"), {3});
        ASSERT_NE(make(0), nullptr);
        // Both recordings are emptied after the curtain is made, so what they hold afterwards
        // comes from this one press.
        opened.clear();
        listener.events.clear();
        banner->onButtonPressed(PromoBanner::BUTTON_BANNER_CAPTION);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(listener.events, c.delegated);
    }
}

// On a 1136-high drawable the top offset is above zero, and the touch points are moved up by it to
// match the layer's coordinates. The layer takes both touches, but just the one at 900, below the
// curtain, rolls it up; the one at 300 hits the curtain.
TEST_F(PromoBannerTest, DimmedAreaTapRollsUpOnATallScreen)
{
    setScreenHeight(1136);
    configure(0, "");
    ASSERT_NE(make(0), nullptr);
    const float top = PromoBanner::topOffset();
    EXPECT_GT(top, 0.0f) << "a screen taller than 2:3";
    banner->rollDown(true);
    ASSERT_GT(framesUntilDown(180), 0);
    EXPECT_LT(banner->dimLayer->color.a, 0.7f) << "the colour never reaches 0.7 here";
    EXPECT_TRUE(banner->dimLayer->onTouchDown(touchAt(320.0f, 300.0f - top)));
    EXPECT_FALSE(banner->isRolledUp()) << "a tap on the curtain itself does nothing";
    EXPECT_TRUE(banner->dimLayer->onTouchDown(touchAt(320.0f, 900.0f - top)));
    EXPECT_TRUE(banner->isRolledUp());
}

// The pause placement has no built-in artwork to fall back on, so without banners initWith
// refuses. With one, the dimming and leaf layers stay null, and code that serves both placements
// has to allow for that. Rolling down works all the same.
TEST_F(PromoBannerTest, PausePlacementHasNoDimmingLeavesOrButterfly)
{
    configure(1, "");
    EXPECT_EQ(make(1), nullptr) << "no banners: no pause curtain";
    configure(1, curtainBanner(4, "https://a.invalid", "Go", "pause_menu"), {4});
    ASSERT_NE(make(1), nullptr);
    EXPECT_EQ(banner->dimLayer, nullptr);
    EXPECT_EQ(banner->frontLeavesLayer, nullptr);
    EXPECT_EQ(banner->backLeavesLayer, nullptr);
    EXPECT_FALSE(banner->toggleButterfly());
    banner->rollDown(false);
    ASSERT_FALSE(shown.empty());
    // Placement numbers and reported locations differ: placement 1 is reported as 4 here, while
    // the menu's placement 0 is reported as 1.
    EXPECT_EQ(shown.back().location, 4);
    EXPECT_EQ(shown.back().reason, 0);
    EXPECT_EQ(shown.back().bannerId, "4");
    framesUntilDown(180);
    EXPECT_TRUE(banner->isFullyDown());
}

// Banner 1 stands first in the list, but the forceshow entry holds the id 2, so banner 2 is
// current from the start. checkForcedShow then rolls the curtain down without a touch.
TEST_F(PromoBannerTest, ForcedBannerComesFirst)
{
    // The session number is stored before the banner list is read, so it is already in place when
    // the forced entry is handled.
    preferences->setIntForKey(2, ZString::createWithUtf8("PREFS__SESSION_HELPER__CURRENT_SESSION_NUMBER"), false);
    CurtainBannerSystem* system = configure(
        0, curtainBanner(1, "https://a.invalid", "One") + curtainBanner(2, "https://b.invalid", "Two") + "<forceshow id=\"40\">2</forceshow>",
        {1, 2});
    ASSERT_NE(make(0), nullptr);
    EXPECT_EQ(system->currentBanner()->id, 2);
    banner->checkForcedShow();
    EXPECT_FALSE(banner->isRolledUp());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().bannerId, "2");
    EXPECT_EQ(shown.back().reason, 0);
}

// Renames one design at a time and expects no curtain. Each pass starts again from the full
// document, so exactly one of the two is missing.
TEST_F(PromoBannerTest, MissingBodyDesignsLeaveNoCurtain)
{
    configure(0, "");
    const std::string full = designDocument();
    for (const char* id : {"curtain_driver", "hook_menu"}) {
        SCOPED_TRACE(id);
        std::string design = full;
        const size_t at = design.find(std::string("id=\"") + id + "\"");
        ASSERT_NE(at, std::string::npos);
        // The replaced length covers id=, the opening quote, the name and the closing quote: for
        // hook_menu 4 + 9 + 1 = 14 characters.
        design.replace(at, 4 + std::string(id).size() + 1, "id=\"unused\"");
        useDesign(design);
        EXPECT_EQ(make(0), nullptr);
    }
}

TEST_F(PromoBannerTest, ButterflyFliesToTheHookAndLandsWhenTheCurtainMoves)
{
    configure(0, "");
    ASSERT_NE(make(0), nullptr);
    banner->addButterfly();
    Butterfly* butterfly = banner->butterfly;
    ASSERT_NE(butterfly, nullptr);
    EXPECT_TRUE(butterfly->isFlying()) << "it takes off at once";
    // About 1.7 seconds, enough for taking off and flying in, so that the sitting clip is running
    // when it is checked.
    frames(100);
    Timeline* sitting = butterfly->animation->getTimeline(Butterfly::SIT);
    ASSERT_NE(sitting, nullptr);
    EXPECT_EQ(sitting->state, Timeline::TIMELINE_PLAYING) << "after taking off and flying in";
    EXPECT_FLOAT_EQ(butterfly->animation->x, banner->getHook()->x) << "on the hook";
    EXPECT_FLOAT_EQ(butterfly->animation->y, banner->getHook()->y);
    // The tap starts the curtain down. That ends the flight, and toggling the butterfly is refused
    // from then on.
    tapHook();
    EXPECT_FALSE(butterfly->isFlying()) << "the curtain moves: it lands";
    EXPECT_FALSE(banner->toggleButterfly()) << "only a rolled-up curtain carries it";
}

TEST_F(PromoBannerTest, HoldingADownCurtainLetsItGiveOnASpring)
{
    configure(0, "");
    ASSERT_NE(make(0), nullptr);
    banner->rollDown(false);
    ASSERT_GT(framesUntilDown(180), 0);
    // The hook moves with the curtain, so its resting place is saved and the finger's path is
    // measured from there.
    const float hookX = banner->getHook()->x;
    const float hookY = banner->getHook()->y;
    ASSERT_TRUE(banner->onTouchDown(touchAt(hookX, hookY)));
    frames(1);
    // The touch alone doesn't make the spring; it takes the frame above. While the spring pulls,
    // the slider's motor is off so that the two don't work against each other.
    ASSERT_NE(banner->spring, nullptr) << "made by the first update of the drag";
    EXPECT_FALSE(banner->slider->IsMotorEnabled());
    float deepest = 0.0f;
    // The finger goes down 3 units a frame, 180 in all, with one physics step after each move. The
    // deepest point is kept because the curtain may swing back before the loop ends.
    for (int i = 1; i <= 60; ++i) {
        banner->onTouchMove(touchAt(hookX, hookY + 3.0f * static_cast<float>(i)));
        frames(1);
        deepest = std::max(deepest, banner->curtainTravel());
    }
    EXPECT_GT(deepest, PromoBanner::kTravel) << "pulled past its rest";
    EXPECT_LE(deepest, 635.0f + 1.0f) << "but not past the widened limit";
    // Released at the last finger position, 3 × 60 = 180 below the start. The spring goes, the
    // motor takes over again, and the curtain that was down counts as rolled up.
    ASSERT_TRUE(banner->onTouchUp(touchAt(hookX, hookY + 180.0f)));
    EXPECT_EQ(banner->spring, nullptr);
    EXPECT_TRUE(banner->slider->IsMotorEnabled());
    EXPECT_TRUE(banner->isRolledUp()) << "letting go toggles";
}

// Compares the art with the travel: the band's lower edge lies less than 30 units beyond kTravel,
// so raising the curtain by kTravel leaves that small strip in view. The rope's markers must be
// about 150 apart.
TEST_F(PromoBannerTest, RolledUpTheBandPeeksOutAndTheHookHangsOnScreen)
{
    const float bottom =
        Image::getQuadOffset(IMG_PROMO_promo_bottom_side).y + Image::getQuadSize(IMG_PROMO_promo_bottom_side).y;
    EXPECT_GT(bottom, PromoBanner::kTravel);
    EXPECT_LT(bottom, PromoBanner::kTravel + 30.0f) << "a little below";
    const float ropeStart = Image::getQuadCenter(IMG_PROMO_M_marker_rope_start).y;
    EXPECT_NEAR(Image::getQuadCenter(IMG_PROMO_M_marker_rope_end).y - ropeStart, 150.0f, 10.0f);
    configure(0, "");
    ASSERT_NE(make(0), nullptr);
    // One second for the hanging hook to settle before its height is checked.
    frames(60);
    EXPECT_GT(banner->getHook()->y, 0.0f) << "the hook is on screen";
    EXPECT_LT(banner->getHook()->y, 300.0f);
}

} // namespace
