#include "game/shell/PurchaseHelper.h"
#include "game/features/dailyrewards/DailySpinFtp.h"
#include "game/features/dailyrewards/DailySpinFtpController.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/OnlinePrefs.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameRandom.h"
#include "nxkit/ui/Touch.h"
#include "nxkit/ui/View.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Coins on every day, so the wallet shows each payment.
std::string dailyGiftControllerReply(const std::string& ticket)
{
    return "<response><gift_period periods_passed=\"1\" time_ticket=\"" + ticket + "\"/><daily_spin_ftp>"
           "<day num=\"0\"><gold min=\"10\" max=\"10\" probab=\"1\"/></day>"
           "<day num=\"1\"><gold min=\"20\" max=\"20\" probab=\"1\"/></day>"
           "<day num=\"2\"><gold min=\"30\" max=\"30\" probab=\"1\"/></day>"
           "<day num=\"3\"><gold min=\"40\" max=\"40\" probab=\"1\"/></day></daily_spin_ftp></response>";
}

class DailySpinFtpControllerTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        DailySpinFtpConfig::instance()->locked = false;
        DailySpinFtpConfig::instance()->parse(document(dailyGiftControllerReply("T1")));
        // a created view is initialised already: a second init would orphan its arrays
        parent = new View();
        parent->initWithParent(nullptr);
    }
    void TearDown() override
    {
        parent->release();
        DailySpinFtpConfig::instance()->locked = false;
        OnlineTest::TearDown();
    }

    /// Opens a new screen, as the menu and the level do each time.
    DailySpinFtpController* open()
    {
        parent->removeChildView(0);
        DailySpinFtpController* screen = DailySpinFtpController::create();
        screen->initWithParent(parent);
        parent->addChildViewWithIndex(screen, 0);
        parent->activateChild(0);
        return screen;
    }
    /// The player takes the gift with the back key once the art-less gift has revealed itself (at once).
    void tap()
    {
        DailySpinFtpController* screen = static_cast<DailySpinFtpController*>(parent->getActiveChildView());
        if (!screen || !screen->getGift())
            return;
        screen->getGift()->update(0.0f);
        screen->getGift()->onKeyDown(0);
    }
    void advance(float seconds) { parent->update(seconds); }
    bool screenOpen() const { return parent->getActiveChildView() != nullptr; }
    static bool due() { return DailySpinFtpConfig::instance()->isEnabled(); }
    /// A new period from the server: a new ticket and a gift due.
    static void nextPeriod(const std::string& ticket)
    {
        DailySpinFtpConfig::instance()->parse(document(dailyGiftControllerReply(ticket)));
    }

    View* parent = nullptr;
};

// Day 0 rolls the cycle, each day pays its stored reward and moves on; after day 4 a new cycle is rolled.
TEST_F(DailySpinFtpControllerTest, TheCycleRollsOnceAndPaysEachDayItsStoredReward)
{
    ASSERT_TRUE(due());
    const int32_t coins = getCoinsBalance();
    GameRandom::seed(11);
    DailySpinFtpController* screen = open();
    ASSERT_NE(screen->getGift(), nullptr);
    EXPECT_EQ(screen->getGift()->getDay(), 0);
    const std::vector<Rewards::Result> cycle = screen->getGift()->getRewards();
    EXPECT_EQ(OnlinePrefs::getString("daily_spin_day_4").empty(), false) << "all five stored at the first opening";
    tap();
    EXPECT_EQ(getCoinsBalance(), coins + 10);
    EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), 1);
    advance(0.5f);

    OnlinePrefs::setString("daily_spin_day_2", "gold_77_", false);
    OnlinePrefs::setInt("DAILY_SPIN_DAY", 2, false);
    screen = open();
    EXPECT_EQ(screen->getGift()->getDay(), 2);
    EXPECT_EQ(screen->getGift()->getRewards()[2].count, 77) << "the stored reward, not a new roll";
    EXPECT_EQ(screen->getGift()->getRewards()[0].count, cycle[0].count);
    tap();
    EXPECT_EQ(getCoinsBalance(), coins + 10 + 77);
    advance(0.5f);

    OnlinePrefs::setInt("DAILY_SPIN_DAY", 4, false);
    open();
    tap();
    EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), 0) << "day 4 wraps";
    advance(0.5f);
    OnlinePrefs::setString("daily_spin_day_2", "gold_77_", false);
    screen = open();
    EXPECT_EQ(screen->getGift()->getDay(), 0);
    EXPECT_EQ(screen->getGift()->getRewards()[2].count, 30) << "a new roll";
}

TEST_F(DailySpinFtpControllerTest, TheScreenLeavesAFifthOfASecondAfterTheGiftClosesAndUnlocksTheSection)
{
    open();
    advance(1.0f);
    EXPECT_TRUE(screenOpen()) << "nothing closes before the gift is taken";
    EXPECT_TRUE(DailySpinFtpConfig::instance()->locked);

    nextPeriod("T2");
    EXPECT_EQ(DailySpinFtpConfig::instance()->timeTicket, "T1") << "a configuration arriving while open changes nothing";
    tap();
    tap();
    advance(0.2f);
    EXPECT_TRUE(screenOpen());
    advance(0.15f);
    EXPECT_FALSE(screenOpen());
    EXPECT_FALSE(DailySpinFtpConfig::instance()->locked);
    EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), 1) << "a second tap took nothing";
    nextPeriod("T2");
    EXPECT_EQ(DailySpinFtpConfig::instance()->timeTicket, "T2");
}

// Taking the gift stores the ticket and the day with the payment: a process killed before the screen closes (the
// count-up, the bonus message) comes back with the day paid once and not due again.
TEST_F(DailySpinFtpControllerTest, AKillBetweenGrantAndCloseNeitherShowsTheDayAgainNorPaysTwice)
{
    const int32_t coins = getCoinsBalance();
    open();
    tap();
    advance(0.1f);
    ASSERT_TRUE(screenOpen()) << "killed before the close";
    prefs->release();
    prefs = nullptr;
    launch();
    EXPECT_EQ(getCoinsBalance(), coins + 10);
    EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), 1);
    EXPECT_EQ(OnlinePrefs::getString("DAILY_SPIN_TICKET"), "T1");
    DailySpinFtpConfig::instance()->locked = false;
    DailySpinFtpConfig::instance()->parse(document(dailyGiftControllerReply("T1")));
    EXPECT_FALSE(due()) << "the same period again: no gift";
}

// A selected bonus candy skin adds its booster after the day's reward; the day still moves on once.
TEST_F(DailySpinFtpControllerTest, ASelectedBonusSkinPaysItsBoosterToo)
{
    PurchaseHelper::setState(PurchaseHelper::makeItemId("candyskin5"), PurchaseHelper::Selected, false);
    const int32_t bombs = PurchaseHelper::getAmount(PurchaseHelper::makeItemId("bombs"));
    open();
    tap();
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("bombs")), bombs) << "granted as its message hides";
    advance(5.1f);
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("bombs")), bombs + 1);
    EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), 1);
}

} // namespace
