#include "game/video/NewVideoPopup.h"

#include "game/shell/LabelDefaults.h"
#include "game/shell/Mok2Preferences.h"
#include "game/video/FuturePreview.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoChannel.h"
#include "game/video/VideoPlayerManager.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureRebindingTracker.h"
#include "nxkit/ui/Touch.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/video/FakeFeeder.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The GL surface, the viewport, the view and the screen size all use this pair, so one layout unit
// is one pixel and atlas positions can be passed straight to readPixel.
constexpr int32_t kPopupScreenWidth = 640;
constexpr int32_t kPopupScreenHeight = 960;

// Copies the id out of the popup during the call, so the log can still be compared after the popup
// is gone.
class WatchLog : public NewVideoPopupDelegate {
public:
    void onWatchVideo(NewVideoPopup* popup) override { watched.push_back(popup->getVideo()->getId()); }
    std::vector<std::string> watched;
};

/// The popup over the sample bundle's art on the headless 640 x 960 screen, with a video channel of its own
/// whose stored feeder reply and pictures the test writes into the caches folder.
class NewVideoPopupTest : public testing::Test {
protected:
    // One context serves all the tests of this fixture in the process: the first SetUp fills the
    // slot, and TearDown leaves it filled.
    static std::unique_ptr<GLContext>& context()
    {
        static std::unique_ptr<GLContext> slot;
        return slot;
    }

    void SetUp() override
    {
        if (!context())
            context() = createHeadlessGLContext(kPopupScreenWidth, kPopupScreenHeight);
        ASSERT_NE(context(), nullptr) << "no GL context";
        context()->makeCurrent();
        GLES2State::install();
        // The announcement flags live in this store. A file in the test's own folder keeps flags
        // set by another test from suppressing a popup here.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((freshTestFolder() / "prefs.nxps").string()));
        preferences = (new Mok2Preferences())->init();
        NX3::Services::instance()->set<TextureRebindingTracker>(tracker);
        Texture2D::setNearestFilterDefault();
        glViewport(0, 0, kPopupScreenWidth, kPopupScreenHeight);
        ScreenSizeMgr::setScreenSize(kPopupScreenWidth, kPopupScreenHeight);
        ScreenSizeMgr::setDrawableSize(kPopupScreenWidth, kPopupScreenHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        resources = openSampleBundle(NX_BUNDLE_DIR);
        // Loading the art, strings and fonts up front makes a missing resource fail here under its
        // id, rather than later as an empty or misplaced popup.
        for (int64_t resource : {IMG_POPUP, FL_POPUP, IMG_MENU_BUTTON_LONG, FL_MENU_BUTTON_LONG, IMG_YOUTUBE_POPUP,
                                 IMG_YOUTUBE_PLAYER, STR_MENU, FNT_BIG_FONT, FNT_SMALL_FONT})
            ASSERT_NE(resources->loadResource(resource, true), nullptr) << resource;
        installLabelDefaults();
        // The folder's path cannot change between tests, so its content is wiped instead. A
        // leftover video_config would otherwise be taken as a stored reply.
        std::filesystem::remove_all(cachesFolder());
        std::filesystem::create_directories(cachesFolder());
        // Each picture is stored under the prefix plus its id, so previews are read from disk and
        // need no download.
        for (const FeederPicture& picture : feederPictures())
            writeCachesFile(std::string("video_video_") + picture.id, feederPictureBytes(picture));
        // Comes after the preferences and the cache files because the channel is handed the
        // preferences pointer.
        freshChannel();
        view = View::create();
        view->retain();
        view->setSize(kPopupScreenWidth, kPopupScreenHeight);
        view->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    }

    void TearDown() override
    {
        // The view goes first and the pool is drained, so popups and their tiles are let go while
        // the channel, the art and the preferences are still there. The second drain at the end
        // clears what the later steps put into the pool.
        view->release();
        ZAutoreleasePool::drain();
        VideoChannel::setStandIn(nullptr);
        channel.reset();
        closeSampleBundle(resources);
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        NX3::Services::instance()->set<TextureRebindingTracker>(nullptr);
        ZAutoreleasePool::drain();
    }

    /// The storage's folder, fixed for the process at its first use.
    static std::string cachesFolder() { return ZNative::getCachesDirectory()->getUtf8String(); }

    static void writeCachesFile(const std::string& name, const std::string& bytes)
    {
        writeFileBytes(cachesFolder() + name, bytes);
    }

    /// A channel that has read no reply yet.
    void freshChannel()
    {
        VideoChannel::setStandIn(nullptr);
        channel = std::make_unique<VideoChannel>("mok2_f2p", "AppleAppStore", preferences);
        VideoChannel::setStandIn(channel.get());
    }

    /// The feeder reply as the last fetch stored it.
    static void storeReply(const std::string& reply) { writeCachesFile("video_config", reply); }

    // Stands for one activation of the application. The result is null when there is nothing to
    // announce.
    NewVideoPopup* check() { return NewVideoPopup::showIfNeeded(view, &log); }

    static bool announced(const std::string& videoId)
    {
        return Preferences::instance->getBooleanForKey(
            ZString::createWithStdString("PREFS_NEW_VIDEO_POPUP_KEY_PREFIX_" + videoId), false);
    }

    void frames(float seconds)
    {
        // The small tolerance absorbs the rounding of the repeated addition: frames(1.0f) makes 60
        // updates, not 61 when the sum lands just under 1.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            view->update(1.0f / 60.0f);
    }

    void draw()
    {
        // A light clear colour, about 230 of 255 per channel, lets the pixel test tell whether the
        // dim layer was drawn over it.
        glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        view->draw();
        // Setting the variable to a folder saves the frame for viewing. A later draw overwrites
        // the same file.
        if (const char* folder = std::getenv("NX_VIDEO_SCREENSHOTS"))
            writeFramebufferPng(std::string(folder) + "/new-video-popup.png", kPopupScreenWidth, kPopupScreenHeight);
    }

    /// The popup shown and grown in, its preview picture read from disk.
    NewVideoPopup* shownPopup()
    {
        // The first check only marks the five known videos as seen and shows nothing. With the
        // sixth in the next reply there is exactly one new video, so the popup is for "ep6". This
        // works only on cleared preferences.
        storeReply(FakeFeeder::playlistReply(5));
        check();
        storeReply(FakeFeeder::playlistReply(6));
        NewVideoPopup* popup = check();
        if (!popup)
            return nullptr;
        // The preview is read in the background. Waiting here, for ten seconds at most, lets the
        // updates that follow pick up the finished picture. The draw after them matters too, since
        // tapCentreOf relies on current draw positions.
        FuturePreview* preview = popup->getTile()->preview;
        if (preview && preview->future.valid())
            preview->future.wait_for(std::chrono::seconds(10));
        frames(1.0f);
        draw();
        return popup;
    }

    void tapCentreOf(BaseElement* element)
    {
        // The touch enters at the view and has to find its way down to the element, so a tap also
        // checks that nothing above the element takes it. Press and release share one point.
        NX::Touch touch;
        touch.x = element->drawX + element->width * element->scaleX / 2.0f;
        touch.y = element->drawY + element->height * element->scaleY / 2.0f;
        view->onTouchDown(touch);
        view->onTouchUp(touch);
    }

    // A popup that is marked for removal but still attached already counts as hidden.
    static bool isShowing(NewVideoPopup* popup) { return popup->parent && !popup->markedForRemoval; }

    std::shared_ptr<TextureRebindingTracker> tracker = std::make_shared<TextureRebindingTracker>();
    Mok2Preferences* preferences = nullptr;
    ResourceMgr* resources = nullptr;
    std::unique_ptr<VideoChannel> channel;
    View* view = nullptr;
    WatchLog log;
};

/// A reply whose one playlist is the featured one: entries "f1", "f2", … with these service video ids, in order.
std::string featuredOnlyReply(const std::vector<std::string>& videoIds)
{
    // For {"clipA", "clipB"} this yields f1 with weight 100 and f2 with weight 99, the falling
    // weights keeping the given order. Ids go into the XML unescaped, so they must not contain
    // quotes or ampersands.
    std::string xml = "<feeder>";
    for (size_t i = 0; i < videoIds.size(); ++i)
        xml += "<video id=\"f" + std::to_string(i + 1) + "\" video_id=\"" + videoIds[i] + "\"><text><en>Clip</en></text></video>";
    xml += "<playlist id=\"featured\" type=\"featured\"><videos>";
    for (size_t i = 0; i < videoIds.size(); ++i)
        xml += "<v weight=\"" + std::to_string(100 - i) + "\">f" + std::to_string(i + 1) + "</v>";
    return xml + "</videos></playlist></feeder>";
}

// One activation: the reply on disk at that time and the popup expected from it. A step with an
// empty reply writes nothing, so a file stored by an earlier step would stay in force.
struct AnnouncementStep {
    const char* name = nullptr;
    /// Empty: no reply stored yet.
    std::string reply;
    /// The feeder id of the video announced, empty for none.
    std::string popupFor;
};

// The steps of a case share preferences and channel, so each one builds on the flags left by those
// before it.
struct AnnouncementCase {
    const char* name = nullptr;
    std::vector<AnnouncementStep> steps;
};

// In the last case f1 is marked at the first activation, which leaves f2 as the new one. Its id is
// not plain, so it is marked under the key for videos without an id. f3 has no plain id either,
// finds that key already set and is not announced.
const AnnouncementCase kAnnouncementCases[] = {
    {"five videos at the first activation, a sixth later",
     {{"first activation ever: nothing announced", FakeFeeder::playlistReply(5), ""},
      {"nothing new", FakeFeeder::playlistReply(5), ""},
      {"a sixth video", FakeFeeder::playlistReply(6), "ep6"},
      {"announced once", FakeFeeder::playlistReply(6), ""}}},
    {"first activation before any reply",
     {{"no reply: nothing shown, nothing marked", "", ""},
      {"the first collection's first video comes first", FakeFeeder::playlistReply(5), "ep2"},
      {"every video was marked with it", FakeFeeder::playlistReply(5), ""}}},
    {"no collections",
     {{"first activation ever", "", ""},
      {"the featured playlist's first video", featuredOnlyReply({"clipA", "clipB"}), "f1"}}},
    {"an entry whose video id is not plain counts as having none",
     {{"first activation ever", featuredOnlyReply({"clipA"}), ""},
      {"the hostile entry is announced under no video id", featuredOnlyReply({"clipA", "a,b:[c]"}), "f2"},
      {"and only once", featuredOnlyReply({"clipA", "a,b:[c]"}), ""},
      {"one more without a plain id shares that key", featuredOnlyReply({"clipA", "a,b:[c]", "../x"}), ""}}},
};

} // namespace

TEST_F(NewVideoPopupTest, EachVideoIsAnnouncedOnceAndNeverOnTheFirstActivation)
{
    for (const AnnouncementCase& c : kAnnouncementCases) {
        SCOPED_TRACE(c.name);
        // State lives in three places: the flags in the preferences, the stored reply on disk and
        // whatever the channel has read. All three are reset, or a case would start with the
        // previous one's videos known.
        Preferences::instance->clear(true);
        std::filesystem::remove(cachesFolder() + "video_config");
        freshChannel();
        for (const AnnouncementStep& step : c.steps) {
            SCOPED_TRACE(step.name);
            if (!step.reply.empty())
                storeReply(step.reply);
            // The channel stays the same from step to step, so the expectations also require that
            // a reply replaced on disk is noticed.
            NewVideoPopup* popup = check();
            EXPECT_EQ(popup ? popup->getVideo()->getId() : std::string(), step.popupFor);
            // The first-time mark must be set by the first check even when no reply was stored.
            // That is why the first reply to arrive afterwards may be announced at once.
            EXPECT_TRUE(Preferences::instance->getBooleanForKey(
                ZString::createWithUtf8("PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY"), false));
            EXPECT_TRUE(!popup || popup->parent == view) << "shown in the view it was given";
        }
    }
}

TEST_F(NewVideoPopupTest, ThePopupShowsTheTitleTheVideoPictureAndWatch)
{
    NewVideoPopup* popup = shownPopup();
    ASSERT_NE(popup, nullptr);
    // without the application's strings the labels stand empty here; the demo reads them
    EXPECT_EQ(labelTexts(popup).size(), 2u) << "the title and the caption";
    VideoEpisodeElement* tile = popup->getTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getKey(), "ep6");
    ASSERT_TRUE(tile->hasPreview());
    EXPECT_FALSE(tile->isPreviewLoading()) << "the picture on disk shows at once";
    // the tile fits the frame box keeping its shape, centred on it
    const Vector frame = Image::getQuadSize(IMG_YOUTUBE_POPUP_new_video_frame);
    EXPECT_LE(tile->width * tile->scaleX, frame.x + 0.5f);
    EXPECT_LE(tile->height * tile->scaleY, frame.y + 0.5f);
    // Equal factors on both axes are what keeps the picture's shape. The two bounds above allow
    // half a unit for rounding.
    EXPECT_FLOAT_EQ(tile->scaleX, tile->scaleY);
    const Vector centre = Image::getQuadCenter(IMG_YOUTUBE_POPUP_new_video_frame);
    const Pixel picture = readPixel(static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y));
    // Index 5 is the sixth picture, the one stored for "ep6". Each channel may differ by up to 40.
    const FeederPicture& sixth = feederPictures()[5];
    EXPECT_NEAR(picture.r, sixth.r, 40);
    EXPECT_NEAR(picture.g, sixth.g, 40);
    EXPECT_NEAR(picture.b, sixth.b, 40);
    // the dim layer darkens the screen beside the frame
    const Pixel beside = readPixel(10, 10);
    // The cleared background is about 230, so a value below 140 means that something dark covers
    // this corner.
    EXPECT_LT(beside.r, 140);
    EXPECT_TRUE(isShowing(popup));
}

struct PopupPressCase {
    const char* name = nullptr;
    /// What is pressed: "watch", "close", "tile" or "back key".
    std::string press;
    // The ids the delegate must have heard, in order; empty for a press that merely closes.
    std::vector<std::string> watched;
};

const PopupPressCase kPopupPresses[] = {
    {"watch tells the menu", "watch", {"ep6"}},
    {"the tile does what watch does", "tile", {"ep6"}},
    {"the cross only closes", "close", {}},
    {"the back key only closes", "back key", {}},
};

TEST_F(NewVideoPopupTest, EveryPressHidesThePopupAndOnlyWatchAndTheTileTellTheMenu)
{
    for (const PopupPressCase& c : kPopupPresses) {
        SCOPED_TRACE(c.name);
        // Without this, "ep6" would still be marked from the previous press and shownPopup would
        // return null. The reply file needs no removal, because shownPopup overwrites it.
        Preferences::instance->clear(true);
        freshChannel();
        log.watched.clear();
        NewVideoPopup* popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        // Keeps the popup alive after the view drops it, since isShowing reads its fields once it
        // has been hidden.
        popup->retain();
        if (c.press == "watch")
            tapCentreOf(popup->getWatchButton());
        else if (c.press == "close")
            tapCentreOf(popup->getCloseButton());
        else if (c.press == "tile")
            tapCentreOf(popup->getTile());
        else
            popup->onKeyDown(0);
        // Hiding is spread over updates, so the popup gets 60 of them before it must be gone.
        frames(1.0f);
        EXPECT_EQ(log.watched, c.watched);
        EXPECT_FALSE(isShowing(popup)) << "the popup hid itself";
        popup->release();
    }
}
