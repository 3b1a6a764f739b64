#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/NotificationContainer.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// the bundle's banner: a cream panel, gold sparkles in its corners, the small reward's bronze icon (the frame over it
// is a rim)
const Pixel kPanel{246, 227, 180, 255};
const Pixel kDecor{255, 214, 51, 255};
const Pixel kSmallIcon{192, 112, 58, 255};
const Pixel kBlack{0, 0, 0, 255};
const Pixel kTitle{152, 76, 0, 255};
const Pixel kSecondLine{182, 32, 0, 255};

/// Counts the end of the banners.
class Finished : public MissionManagerDelegate {
public:
    void missionNotificationsFinished() override { ++count; }
    int count = 0;
};

/// The banners over the fixture's screen; frames call the manager once each, as the root controller does.
class MissionBannerRenderTest : public MissionRenderTest {
protected:
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        MissionConfig::instance().parseSection(document(
            "<c><missions><m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1\" reward=\"small\"/>"
            "<m id=\"2\" queue=\"2\" type=\"rope_cut\" count=\"2\" reward=\"large\"/></missions></c>"));
        manager = std::make_unique<MissionManager>();
        manager->addListener(&finished);
        afterUpdate = [this] { manager->tryShowNotification(); };
    }

    void start()
    {
        MissionRenderTest::start({IMG_MENU_POPUP_ACHIEV, IMG_ACHIEVEMENTS});
        frames(1);
    }

    void TearDown() override
    {
        afterUpdate = nullptr;
        manager.reset();
        MissionRenderTest::TearDown();
    }

    std::unique_ptr<MissionManager> manager;
    Finished finished;
};

TEST_F(MissionBannerRenderTest, TheBannerRisesHoldsAndSinks)
{
    start();
    manager->onGameEvent(0, Missions::EventArgInt(1, 1));
    EXPECT_TRUE(manager->isNotificationShowing());
    frames(15);
    shot("banner-0.25s");
    expectProbes({{"panel low on the screen", 480, 952, kPanel}, {"nothing yet at the panel's top", 480, 866, kBlack}});
    frames(75);
    shot("banner-1.5s");
    // the banner stands on the bottom edge: x 100 to 540, y 860 to 960
    expectProbes({{"panel", 480, 952, kPanel},
                  {"panel's top", 480, 866, kPanel},
                  {"left decoration", 114, 874, kDecor},
                  {"small reward icon", 160, 910, kSmallIcon},
                  {"left of the panel", 90, 930, kBlack}});
    EXPECT_GT(countPixels(224, 870, 200, 38, [](const Pixel& p) { return near(p, kTitle, 40); }), 20) << "the first line in its box";
    EXPECT_GT(countPixels(224, 912, 200, 32, [](const Pixel& p) { return near(p, kSecondLine, 40); }), 20) << "the second line in its box";
    frames(102);
    shot("banner-3.2s");
    expectProbes({{"gone", 480, 952, kBlack}, {"icon gone", 160, 910, kBlack}});
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(manager->isNotificationShowing());
}

TEST_F(MissionBannerRenderTest, TwoCompletionsShowOneAfterTheOther)
{
    start();
    manager->getMissions()[1]->setStart(now);
    manager->onGameEvent(0, Missions::EventArgInt(1, 2));
    EXPECT_EQ(manager->queuedNotifications(), 1u) << "one event completed both; the second waits";
    frames(174);
    EXPECT_EQ(manager->queuedNotifications(), 1u) << "still waiting at 2.9 s";
    frames(9);
    EXPECT_EQ(manager->queuedNotifications(), 0u) << "shown once the first has finished";
    EXPECT_EQ(finished.count, 0);
    frames(90);
    expectProbes({{"the large reward's gold icon", 160, 910, Pixel{232, 176, 32, 255}}});
    frames(100);
    EXPECT_EQ(finished.count, 1) << "told once, after the last";
}

TEST_F(MissionBannerRenderTest, ABannerQueuedWithoutAScreenShowsAtTheNextFrame)
{
    // the banner is made from the bundle before the application has a root
    ResourceMgr* bundle = openSampleBundle(NX_BUNDLE_DIR);
    for (int64_t resource : {IMG_MENU_POPUP_ACHIEV, IMG_ACHIEVEMENTS, FNT_SMALL_FONT, STR_MENU})
        bundle->loadResource(resource, true);
    manager->onGameEvent(0, Missions::EventArgInt(1, 1));
    closeSampleBundle(bundle);
    EXPECT_EQ(manager->queuedNotifications(), 1u) << "no root yet";
    EXPECT_FALSE(manager->isNotificationShowing());
    start();
    EXPECT_EQ(manager->queuedNotifications(), 0u);
    EXPECT_TRUE(manager->isNotificationShowing());
    frames(60);
    expectProbes({{"panel", 480, 952, kPanel}});
}

// The root drops a screen mid-slide (the map when a level opens): its banner never finishes
// its slide, so it counts as ended at the next frame and the rest follows.
TEST_F(MissionBannerRenderTest, AScreenLeftMidSlideEndsItsBanner)
{
    start();
    manager->getMissions()[1]->setStart(now);
    manager->onGameEvent(0, Missions::EventArgInt(1, 2));
    frames(30);
    View* next = View::create();
    app->getRootController()->addChildView(next);
    app->getRootController()->activateChildView(next);
    app->getRootController()->removeChildView(app->getRootController()->indexOfChildView(screen));
    frames(2);
    EXPECT_EQ(manager->queuedNotifications(), 0u) << "the second banner did not wait for the lost one";
    frames(60);
    expectProbes({{"the second banner on the new screen", 480, 952, kPanel}});
    frames(140);
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(manager->isNotificationShowing());
}

TEST_F(MissionBannerRenderTest, PanelWithoutIconAndWithALongFirstLine)
{
    start();
    float width = 0.0f;
    float height = 0.0f;
    ZString* longLine = ZString::createWithUtf8("Cut every rope on every level of every pack before the sun goes down today");
    BaseElement* panel = createNotificationContainer(ResourceId(), 392, longLine, width, height, "Test");
    EXPECT_EQ(width, 440.0f);
    EXPECT_EQ(height, 100.0f);
    EXPECT_EQ(panel->y, 100.0f) << "starts below its parent's bottom edge";
    // the frame alone: the container holds the background and the frame, no icon
    ASSERT_EQ(panel->childrenCount(), 2);
    BaseElement* frame = panel->getChild(1);
    EXPECT_EQ(frame->getResourceId(), IMG_MENU_POPUP_ACHIEV_icon_frame);
    BaseElement* background = panel->getChild(0);
    auto* title = dynamic_cast<Text*>(background->getChild(background->childrenCount() - 2));
    ASSERT_NE(title, nullptr);
    const Vector area = Image::getQuadSize(IMG_MENU_POPUP_ACHIEV_M_achiev_title_area);
    EXPECT_LT(title->scaleX, 1.0f) << "scaled down to fit";
    EXPECT_LE(title->width * title->scaleX, area.x + 0.01f);
    EXPECT_EQ(title->scaleX, title->scaleY);
    // centred anchor: the left edge is the centre less half the scaled width
    const Vector areaOffset = Image::getRelativeQuadOffset(IMG_MENU_POPUP_ACHIEV_popup_achiev, IMG_MENU_POPUP_ACHIEV_M_achiev_title_area);
    EXPECT_NEAR(title->x - title->width * title->scaleX / 2.0f, areaOffset.x, 0.01f) << "starts at the area's left edge";
}

} // namespace
