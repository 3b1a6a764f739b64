/*
 * Checks when local notifications fire, which text they use and which conditions hold them back.
 * The fixture replaces the clock behind Mok2SingleNotification::now and fixes the time zone to
 * UTC, while the notification store keeps using the real clock. Tests therefore check delays
 * rather than absolute dates when they read the store. Stamps and text ids are read from
 * preferences, and the time zone, hooks and store are global, so TearDown puts them back.
 */
#include "game/online/ComeBackNotificationConfig.h"
#include "game/online/Mok2ComeBackNotification.h"
#include "game/online/Mok2MultistringNotification.h"
#include "game/online/Mok2ProgressNotifications.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "game/online/Mok2LocalNotifications.h"
#include "game/shell/PlayerSettings.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 10 March 2026, 00:00:00 UTC
constexpr double kMidnight = 1773100800.0;

// One stored notification, with its fire date turned into seconds from the moment of scheduling.
struct Fired {
    std::string id;
    double delay;
};

} // namespace

/// A clock the test sets, in UTC, and an empty notification store.
class NotificationTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        const char* zone = std::getenv("TZ");
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        // hadZone keeps an unset variable apart from an empty one, so that TearDown can restore
        // either.
        savedZone = zone ? zone : "";
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new TZ value before local times are computed.
        tzset();
        Mok2SingleNotification::now = [this] { return clock; };
        ZNative::registerForNotifications();
        clearStore();
    }
    void TearDown() override
    {
        clearStore();
        // The lambda holds a pointer to this fixture, so it must not stay installed after the test
        // object is gone.
        Mok2SingleNotification::now = nullptr;
        Mok2CoinsTargetsaleNotification::scheduleCoinsSale = nullptr;
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ShellPreferencesTest::TearDown();
    }

    static void clearStore()
    {
        for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications())
            ZNative::cancelLocalNotification(std::atoi(n.id.c_str()));
    }

    /// Schedules through the store and reads back each delay from the wall clock read just before.
    template <class Schedule>
    std::vector<Fired> scheduled(Schedule schedule)
    {
        // Read before scheduling, so the difference is the delay plus the short time until the
        // store reads its own clock. Rounding down removes that fraction, for example 86400.02
        // becomes 86400; callers still allow 1 second for a slow run.
        const double before = ZNative::getCurrentTime();
        schedule();
        std::vector<Fired> fired;
        for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications()) {
            // the store adds its own now, read between before and after
            fired.push_back({n.id, std::floor(n.fireDate - before)});
        }
        return fired;
    }

    // The hook reads this member at each call, so a test moves time on just by changing it.
    double clock = kMidnight;
    std::string savedZone;
    bool hadZone = false;
};

TEST_F(NotificationTest, NothingFiresBeforeNineInTheMorning)
{
    struct Case {
        const char* name;
        double suspendAt;
        double delay;
        double expected;
    };
    // The moment of firing is judged, not the moment of suspending. From 01:00 a day's delay lands
    // at 01:00, 8 hours early, so it grows to 86400 + 28800 = 115200; from 08:59:30 it grows by 30
    // seconds.
    const Case cases[] = {
        {"23:30 stays 23:30 the next day", kMidnight + 23.5 * 3600, 86400, 86400},
        {"01:00 moves to 09:00 the next day", kMidnight + 3600, 86400, 86400 + 8 * 3600},
        {"08:59:30 moves to 09:00", kMidnight + 8 * 3600 + 59 * 60 + 30, 86400, 86400 + 30},
        {"09:00 stays", kMidnight + 9 * 3600, 86400, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mok2SingleNotification::adjustToDaytime(c.delay, c.suspendAt), static_cast<int64_t>(c.expected));
    }
    // In this notation EST5 means five hours behind UTC. The same instant in UTC would be 06:00
    // and need 3 more hours, so the expected 8 show that local time is used.
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(Mok2SingleNotification::adjustToDaytime(86400, kMidnight + 6 * 3600), 86400 + 8 * 3600)
        << "local time: 06:00 UTC is 01:00 five hours west";
}

TEST_F(NotificationTest, DailyTextsRotateAcrossSuspendsAndARestartRepeatsTheLast)
{
    ZString* stored = key("PREFS_LOCAL_NOTIF_DAILY_STR_ID");
    clock = kMidnight + 12 * 3600;
    {
        // The block ends the object's life before the relaunch, so the rotation can carry on only
        // from the stored text id.
        Mok2DailyNotification daily;
        const std::vector<Fired> first = scheduled([&] { daily.schedule(); });
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].id, "0");
        EXPECT_NEAR(first[0].delay, 86400, 1);
        EXPECT_EQ(prefs->getLongLongForKey(stored, 0), Mok2SingleNotification::textId(110));
        daily.schedule();
        EXPECT_EQ(prefs->getLongLongForKey(stored, 0), Mok2SingleNotification::textId(111));
    }
    relaunch();
    Mok2SingleNotification::now = [this] { return clock; };
    Mok2DailyNotification restarted;
    restarted.schedule();
    EXPECT_EQ(prefs->getLongLongForKey(stored, 0), Mok2SingleNotification::textId(111)) << "the last text again";
    // The repeat happens once: the first schedule() after the restart gives 111 again, the next
    // one moves on to 112.
    restarted.schedule();
    EXPECT_EQ(prefs->getLongLongForKey(stored, 0), Mok2SingleNotification::textId(112));
}

TEST_F(NotificationTest, TheCoinsSaleReminderNeedsFewCoinsAndComesOnceInThreeDays)
{
    clock = kMidnight + 12 * 3600;
    int64_t saleStart = 0;
    Mok2CoinsTargetsaleNotification::scheduleCoinsSale = [&](int64_t start, int64_t) { saleStart = start; };
    Mok2CoinsTargetsaleNotification sale;
    EXPECT_FALSE(sale.shouldSchedule()) << "never gained coins";
    // The limit is inclusive: 251 coins are too many, and spending one brings the balance to 250,
    // which qualifies.
    addCoins(251, 0, kFreeCoins);
    EXPECT_FALSE(sale.shouldSchedule()) << "251 coins";
    spendCoins(1, 0);
    ASSERT_TRUE(sale.shouldSchedule()) << "250 coins";
    sale.schedule();
    // 172800 seconds are two days, counted from the test clock.
    EXPECT_EQ(saleStart, static_cast<int64_t>(clock) + 172800) << "the sale starts when the reminder fires";
    // Exactly three days after scheduling is still too early; one second more is enough.
    clock += 3 * 86400;
    EXPECT_FALSE(sale.shouldSchedule()) << "not again within three days";
    clock += 1;
    EXPECT_TRUE(sale.shouldSchedule());
}

TEST_F(NotificationTest, ComeBackPresentsAfterThreeSixAndNineDays)
{
    ComeBackNotificationConfig* config = ComeBackNotificationConfig::instance();
    // The config is a shared instance, so the three fields changed here are copied first and
    // written back at the end.
    const ComeBackNotificationConfig saved = *config;
    config->enabled = true;
    config->periodHours = 72;
    config->coins = 150;
    for (double hour : {12.0, 5.0}) {
        SCOPED_TRACE(hour);
        clearStore();
        clock = kMidnight + hour * 3600;
        // Suspending at 05:00 makes each firing land at 05:00, so all three move by 4 hours: the
        // first comes after 259200 + 14400 = 273600 seconds. At noon nothing moves.
        const double moved = hour < 9 ? (9 - hour) * 3600 : 0;
        Mok2ComeBackNotification comeBack;
        const std::vector<Fired> fired = scheduled([&] { comeBack.schedule(); });
        ASSERT_EQ(fired.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fired[i].id, std::to_string(41 + i));
            EXPECT_NEAR(fired[i].delay, (i + 1) * 3 * 86400 + moved, 1);
        }
        EXPECT_EQ(readPrefsInt(PREFS_COME_BACK_PRESENT_AMOUNT), 150);
        comeBack.cancel();
        EXPECT_TRUE(ZNative::getScheduledLocalNotifications().empty());
    }
    config->enabled = saved.enabled;
    config->periodHours = saved.periodHours;
    config->coins = saved.coins;
}

TEST_F(NotificationTest, TheGiveUpReminderIsForPlayersStuckBeforeTheFirstGate)
{
    loadEmptyMap();
    clock = kMidnight + 12 * 3600;
    struct Case {
        const char* name;
        bool giftComplete;
        double stamp;
        int32_t energyWasZero;
        bool schedules;
        double stampAfter;
    };
    // Scheduling stores a stamp nine days (777600 seconds) ahead of the clock. A refused case
    // leaves the stamp as it was, except that a past run out of energy resets it to 0.
    const Case cases[] = {
        {"stuck before the first gate", false, 0, 0, true, kMidnight + 12 * 3600 + 777600},
        {"the gift was taken", true, 0, 0, false, 0},
        {"a gift is pending", false, kMidnight, 0, false, kMidnight},
        {"energy ran out once: the stamp is cleared", false, kMidnight + 86400, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three preferences are written for each case, because the first case leaves a stamp
        // behind that would otherwise count as a pending gift in the next.
        writePrefsBool(PREFS_TARGETSALE_USER_GIVEUP_GIFT_COMPLETE, c.giftComplete);
        prefs->setDoubleForKey(c.stamp, PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, false);
        writePrefsInt(ENERGY_WAS_ZERO, c.energyWasZero);
        Mok2UserGiveupNotification giveUp;
        EXPECT_EQ(giveUp.shouldSchedule(), c.schedules);
        giveUp.schedule();
        EXPECT_EQ(prefs->getDoubleForKey(PREFS_TARGETSALE_USER_GIVEUP_GIFT_TIMESTAMP, -1), c.stampAfter);
    }
}

TEST_F(NotificationTest, NothingIsScheduledWhileNotificationsAreOffOrTheTextsAreMissing)
{
    Mok2LocalNotifications notifications;
    // Put straight into the store as a marker: it must survive both scheduleAll() calls, and also
    // cancelAll(), since id 7 does not belong to the list.
    ZNative::scheduleLocalNotification(7, key("left by an earlier run"), 60, false);
    setNotificationsOn(false);
    notifications.scheduleAll();
    setNotificationsOn(true);
    notifications.scheduleAll();
    ASSERT_EQ(ZNative::getScheduledLocalNotifications().size(), 1u) << "no strings loaded here: nothing is scheduled";
    notifications.cancelAll();
    EXPECT_EQ(ZNative::getScheduledLocalNotifications().size(), 1u) << "only the list's own ids are cancelled";
}
