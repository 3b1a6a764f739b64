/*
 * Drives one LocalGameCenterBackend through sign-in, reporting, loading and reset, and checks each
 * handler's result straight after the call. The handlers capture locals by reference, so the
 * checks hold only when the backend calls back before it returns.
 */
#include "nxkit/platform/host/LocalGameCenterBackend.h"

#include <gtest/gtest.h>

#include <vector>

using NX3::Host::GameCenterAchievementRecord;
using NX3::Host::LocalGameCenterBackend;

// The local service answers at once, signed in, and gives back what was reported until a reset.
TEST(LocalGameCenterBackend, SignedInAndKeepsWhatWasReported)
{
    LocalGameCenterBackend service;
    int authentications = 0;
    // Starts as the opposite of the expected answer, so a handler that is not called cannot pass
    // the check.
    bool offered = true;
    service.setAuthenticateHandler([&](bool signInScreenOffered) {
        ++authentications;
        offered = signInScreenOffered;
    });
    EXPECT_EQ(authentications, 1);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(service.isAuthenticated());
    EXPECT_FALSE(service.playerId().empty());

    bool failed = true;
    // Three records carry two identifiers: the repeated "ropes" becomes one entry, and "air" comes
    // before it in the loaded list although it was reported last.
    service.reportAchievements({{"ropes", 50.0, false}, {"ropes", 100.0, true}, {"air", 10.0, false}},
                               [&failed](bool f) { failed = f; });
    EXPECT_FALSE(failed);
    std::vector<GameCenterAchievementRecord> loaded;
    service.loadAchievements([&loaded](bool, const std::vector<GameCenterAchievementRecord>& records) { loaded = records; });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].identifier, "ropes");
    EXPECT_DOUBLE_EQ(loaded[1].percentComplete, 100.0) << "the last report stands";
    EXPECT_TRUE(loaded[1].completed);

    service.resetAchievements([](bool) {});
    service.loadAchievements([&loaded](bool, const std::vector<GameCenterAchievementRecord>& records) { loaded = records; });
    EXPECT_TRUE(loaded.empty());
}
