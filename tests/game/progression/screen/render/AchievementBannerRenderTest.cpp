#include "game/progression/achievements/Mok2Achievement.h"
#include "game/progression/achievements/Mok2AchievementNotificationView.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/AchievementReporter.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// the bundle's banner panel, and the two banner icons' medals in their own colours (the frame over them is a rim)
const Pixel kBannerPanel{246, 227, 180, 255};
const Pixel kNothingDrawn{0, 0, 0, 255};
const Pixel kRopesIcon{216, 75, 75, 255};
const Pixel kAirIcon{216, 107, 75, 255};
// inside the frame's rim, without an icon: the panel
const Pixel kEmptyFrame = kBannerPanel;

/// A signed-in service that shows no banner of its own: every first completion is announced in game.
class SilentService : public AchievementReporter {
public:
    bool reportAchievementPercent(ZString*, double percent) override { return percent >= 100.0; }
    bool notificationsSuppressed() override { return true; }
};

/// Achievements of the test's own reported through the frames, as the root controller reports them.
class AchievementBannerRenderTest : public MissionRenderTest {
protected:
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        while (Mok2Achievement::queuedCount() > 0)
            Mok2Achievement::flushPending(1.0f);
        Achievement::setNotificationFabric(&fabric);
        Achievement::setReporter(&service);
        frame = [] { Mok2Achievement::flushPending(kFrame); };
        MissionRenderTest::start({IMG_MENU_POPUP_ACHIEV, IMG_MENU_POPUP_ACHIEV_ICONS});
        frames(1);
    }

    void TearDown() override
    {
        frame = nullptr;
        while (AchievementNotificationView* first = Achievement::firstNotification())
            Achievement::removeNotification(first);
        Achievement::setNotificationFabric(nullptr);
        Achievement::setReporter(nullptr);
        for (Mok2Achievement* made : owned)
            made->release();
        MissionRenderTest::TearDown();
    }

    Mok2OnceAchievement* make(const std::string& name, ResourceId icon)
    {
        auto* made = (new Mok2OnceAchievement())->initWithId(ZString::createWithStdString("banner." + name),
                                                             ResourceId(STR_MENU, 421).value, 1, icon);
        owned.push_back(made);
        return made;
    }

    Mok2AchievementsNotificationFabric fabric;
    SilentService service;
    std::vector<Mok2Achievement*> owned;
};

} // namespace

TEST_F(AchievementBannerRenderTest, TwoAchievementsOfOneFrameSlideOneAfterTheOther)
{
    make("first", IMG_MENU_POPUP_ACHIEV_ICONS_acRopes200)->achieve();
    make("second", IMG_MENU_POPUP_ACHIEV_ICONS_acAir10)->achieve();
    // one report a frame: the first banner starts with the first frame, the second waits for it
    frames(1);
    AchievementNotificationView* first = Achievement::firstNotification();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->className(), "Mok2AchievementNotificationView");
    frames(89);
    shot("achievement-banner-1.5s");
    expectProbes({{"panel", 480, 952, kBannerPanel}, {"the first one's icon", 160, 900, kRopesIcon}});
    EXPECT_EQ(Achievement::firstNotification(), first);
    frames(92);
    EXPECT_NE(Achievement::firstNotification(), first) << "3 s on, the second took over";
    ASSERT_NE(Achievement::firstNotification(), nullptr);
    frames(88);
    expectProbes({{"the second one's icon", 160, 900, kAirIcon}});
    frames(95);
    EXPECT_EQ(Achievement::firstNotification(), nullptr);
    expectProbes({{"gone", 480, 952, kNothingDrawn}});
}

TEST_F(AchievementBannerRenderTest, ShowingDuringASlideDropsTheBannerButLetsItFinish)
{
    make("sliding", IMG_MENU_POPUP_ACHIEV_ICONS_acRopes200)->achieve();
    make("waiting", IMG_MENU_POPUP_ACHIEV_ICONS_acAir10)->achieve();
    frames(30);
    AchievementNotificationView* sliding = Achievement::firstNotification();
    ASSERT_NE(sliding, nullptr);
    // a menu screen coming up asks for the head banner again
    Achievement::showNextNotification();
    AchievementNotificationView* waiting = Achievement::firstNotification();
    ASSERT_NE(waiting, nullptr);
    EXPECT_NE(waiting, sliding) << "dropped from the queue";
    frames(60);
    expectProbes({{"still sliding", 160, 900, kRopesIcon}});
    // the dropped one ends at 3 s; the next one stands up half a second later
    frames(140);
    expectProbes({{"the next one after its end", 160, 900, kAirIcon}});
}

TEST_F(AchievementBannerRenderTest, WithoutAnIconTheFrameStays)
{
    make("plain", ResourceId())->achieve();
    frames(90);
    expectProbes({{"panel", 480, 952, kBannerPanel}, {"the empty frame", 160, 900, kEmptyFrame}});
}
