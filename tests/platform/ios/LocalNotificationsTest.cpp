#include "nxkit/platform/ios/LocalNotifications.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using ZNative::LocalNotification;

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest()
    {
        std::remove((NX3::applicationDataFolder() + "/localNotifications.txt").c_str());
        ZNative::registerForNotifications();
    }
    ~LocalNotificationsTest() override { ZAutoreleasePool::drain(); }

    static void schedule(int id, const std::string& text, int delay, bool withSound)
    {
        ZNative::scheduleLocalNotification(id, ZString::createWithStdString(text), delay, withSound);
    }

    ScopedTestHome home;

    static std::vector<std::string> ids()
    {
        std::vector<std::string> ids;
        for (const LocalNotification& n : ZNative::getScheduledLocalNotifications())
            ids.push_back(n.id);
        return ids;
    }
};

TEST_F(LocalNotificationsTest, CancelRemovesOnlyThatId)
{
    for (int id : {5, 15, 50, 5})
        schedule(id, "come back", 60, false);
    ZNative::cancelLocalNotification(5);
    EXPECT_EQ(ids(), (std::vector<std::string>{"15", "50"}));
    ZNative::cancelLocalNotification(7);
    EXPECT_EQ(ids(), (std::vector<std::string>{"15", "50"}));
}

struct SettingsCase {
    const char* name;
    ZNative::NotificationSettings settings;
    bool withSound;
    std::string body;
    bool sound;
    int badge;
};

TEST_F(LocalNotificationsTest, KeepsOnlyWhatTheSettingsAllow)
{
    const SettingsCase cases[] = {
        {"everything allowed", {true, true, true}, true, "tab\there\nline \\", true, 1},
        {"sound switched off", {true, true, false}, true, "tab\there\nline \\", false, 1},
        {"sound not asked for", {true, true, true}, false, "tab\there\nline \\", false, 1},
        {"nothing allowed still schedules", {false, false, false}, true, "", false, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZNative::cancelLocalNotification(1);
        ZNative::setNotificationSettings(c.settings);
        const double before = ZNative::getCurrentTime();
        schedule(1, "tab\there\nline \\", 30, c.withSound);
        const double after = ZNative::getCurrentTime();
        const std::vector<LocalNotification> scheduled = ZNative::getScheduledLocalNotifications();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].alertBody, c.body);
        EXPECT_EQ(scheduled[0].alertAction, "");
        EXPECT_EQ(scheduled[0].sound, c.sound);
        EXPECT_EQ(scheduled[0].badge, c.badge);
        EXPECT_GE(scheduled[0].fireDate, before + 30);
        EXPECT_LE(scheduled[0].fireDate, after + 30);
    }
    EXPECT_FALSE(ZNative::areNotificationsEnabled());
}

} // namespace
