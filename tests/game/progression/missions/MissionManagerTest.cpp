/*
 * Checks how MissionManager turns the shared configuration into scheduled missions and what it
 * does with events, claims and the widget rollout. A manager builds its list from MissionConfig
 * when it is created, so configure() has to run first; rebuildMissions and onMissionsConfigUpdated
 * then lay out the windows again for the present time. Missions of one queue run one after
 * another, while different queues run side by side. Progress passes from one manager to the next
 * through the stored state.
 */
#include "game/progression/missions/MissionKinds.h"
#include "game/progression/missions/MissionManager.h"
#include "nxkit/core/Preferences.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

class MissionManagerTest : public MissionsTest {
protected:
    /// The configuration's missions; each element is "id queue type count".
    void configure(const std::string& missions)
    {
        MissionConfig::instance().parseSection(document("<c><missions>" + missions + "</missions></c>"));
    }

    // The default count of 2 keeps a single event of amount 1 from completing the mission.
    static std::string mission(int32_t id, int32_t queue, const char* type = "rope_cut", int32_t count = 2)
    {
        return "<m id=\"" + std::to_string(id) + "\" queue=\"" + std::to_string(queue) + "\" type=\"" + type
            + "\" count=\"" + std::to_string(count) + "\"/>";
    }

    /// (start, end) of each mission, in the manager's order.
    static std::vector<std::pair<int64_t, int64_t>> windows(const MissionManager& manager)
    {
        std::vector<std::pair<int64_t, int64_t>> out;
        // The end is computed from the duration in the mission's own data, which scheduling
        // shortens to the real window: two hours for a start at 10:00, not the entry's full day.
        for (const auto& m : manager.getMissions())
            out.emplace_back(m->getStart(), m->getStart() + m->getData().duration);
        return out;
    }

    // Returns null for an id not in the list. The manager owns the mission, so tests look it up
    // again after a rebuild.
    MissionInstance* byId(const MissionManager& manager, int32_t id)
    {
        for (const auto& m : manager.getMissions()) {
            if (m->getData().id == id)
                return m.get();
        }
        return nullptr;
    }

    const int64_t noon = kDay0 + 12 * kHour;
};

TEST_F(MissionManagerTest, AnEmptyConfigurationHasNothingActive)
{
    configure("");
    MissionManager manager;
    EXPECT_TRUE(manager.getMissions().empty());
    EXPECT_FALSE(manager.hasActiveMissions());
    EXPECT_EQ(manager.getNearestTimeout(), INT64_MAX);
    EXPECT_EQ(manager.claimMissionReward(5), std::nullopt) << "an unknown id does nothing";
}

TEST_F(MissionManagerTest, AFreshInstallAtTenSchedulesTheQueueOneAfterAnother)
{
    configure(mission(1, 1) + mission(2, 1) + mission(3, 1));
    MissionManager manager;
    manager.onMissionsConfigUpdated();
    using W = std::vector<std::pair<int64_t, int64_t>>;
    // Each mission starts where the one before it ends; only the first gets a short window, from
    // 10:00 to noon.
    EXPECT_EQ(windows(manager), (W{{now, noon}, {noon, noon + kDaySeconds}, {noon + kDaySeconds, noon + 2 * kDaySeconds}}));
    EXPECT_TRUE(manager.getMissions()[0]->isActive());
    EXPECT_FALSE(manager.getMissions()[1]->isActive());
    EXPECT_EQ(manager.getNearestTimeout(), 2 * kHour);

    // the next day at 13:00 the first two have expired and go to the back, behind the running one
    now = noon + kDaySeconds + kHour;
    manager.rebuildMissions();
    // The list keeps its order, ids 1, 2, 3; only the windows of the first two have moved.
    EXPECT_EQ(windows(manager), (W{{noon + 2 * kDaySeconds, noon + 3 * kDaySeconds},
                                   {noon + 3 * kDaySeconds, noon + 4 * kDaySeconds},
                                   {noon + kDaySeconds, noon + 2 * kDaySeconds}}));
}

TEST_F(MissionManagerTest, QueuesKeepTheirOwnWindowsAndOrder)
{
    // At 13:00 today's noon is over, so queue 1 runs 23 hours, queue 2 one day more and queue 3
    // two days more. Id 6 shares queue 2 with id 5 and starts where that one ends.
    now = kDay0 + 13 * kHour;
    configure(mission(7, 3) + mission(5, 2) + mission(1, 1) + mission(9, 0) + mission(6, 2));
    MissionManager manager;
    std::vector<int32_t> order;
    for (const auto& m : manager.getMissions())
        order.push_back(m->getData().id);
    EXPECT_EQ(order, (std::vector<int32_t>{9, 1, 5, 6, 7})) << "sorted by queue, configuration order within";
    EXPECT_EQ(byId(manager, 9)->getStart(), 0) << "an entry without a queue is never scheduled";
    EXPECT_EQ(byId(manager, 1)->getRemainingTime(), 23 * kHour);
    EXPECT_EQ(byId(manager, 5)->getRemainingTime(), kDaySeconds + 23 * kHour) << "queue 2 ends at the second noon";
    EXPECT_EQ(byId(manager, 6)->getStart(), noon + 2 * kDaySeconds);
    EXPECT_EQ(byId(manager, 7)->getRemainingTime(), 2 * kDaySeconds + 23 * kHour);
}

TEST_F(MissionManagerTest, ACompletedRewardIsKeptUntilClaimed)
{
    configure(mission(1, 1, "rope_cut", 1) + mission(2, 1) + mission(3, 1));
    {
        // Each block has its own manager, so what the next one knows of the progress comes from
        // the stored state.
        MissionManager manager;
        manager.onGameEvent(0, Missions::EventArgInt(1, 1));
        EXPECT_TRUE(byId(manager, 1)->isCompleted());
        manager.onMissionsConfigUpdated();
    }
    // while its queue runs, a rebuild keeps it; the next one is scheduled regardless
    now = noon + kHour;
    {
        MissionManager manager;
        EXPECT_TRUE(byId(manager, 1)->isCompleted());
        EXPECT_TRUE(byId(manager, 2)->isActive());
        manager.onMissionsConfigUpdated();
    }
    // the player returns after every window has passed: the earned reward is still there
    now = noon + 10 * kDaySeconds;
    MissionManager manager;
    manager.onMissionsConfigUpdated();
    MissionInstance* earned = byId(manager, 1);
    EXPECT_TRUE(earned->isCompleted());
    EXPECT_FALSE(earned->isRewarded());
    EXPECT_TRUE(byId(manager, 2)->isActive()) << "the rest of the queue starts around it";
    // The clock stands exactly at a noon, so mission 2 gets a full day and mission 3 follows one
    // day later. The claimed mission then queues behind both, two days from now.
    EXPECT_EQ(byId(manager, 2)->getStart(), now);
    EXPECT_EQ(byId(manager, 3)->getStart(), noon + 10 * kDaySeconds + kDaySeconds);

    ASSERT_TRUE(manager.claimMissionReward(1, Rewards::Result {Rewards::Balloons, 3, ""}).has_value());
    manager.onMissionsConfigUpdated();
    MissionInstance* claimed = byId(manager, 1);
    EXPECT_FALSE(claimed->isCompleted()) << "once claimed it goes to the back of its queue";
    EXPECT_EQ(claimed->getStart(), noon + 12 * kDaySeconds);
}

TEST_F(MissionManagerTest, NearestTimeoutAndMissionOnTies)
{
    configure(mission(1, 2) + mission(2, 2, "pop_balloon") + mission(3, 3));
    MissionManager manager;
    // two queue-2 windows: only the first runs; queue 3 runs a day longer
    EXPECT_EQ(manager.getNearestTimeout(), kDaySeconds + 2 * kHour);
    EXPECT_EQ(manager.getNearestMission()->getData().id, 1);

    configure(mission(4, 1) + mission(5, 1) + "<m id=\"6\" queue=\"2\"/>");
    MissionManager ties;
    // Mission 5 would wait for noon behind mission 4. Starting it now by hand makes both end at
    // the same noon, two hours away.
    ties.getMissions()[1]->setStart(now);
    EXPECT_EQ(ties.getNearestTimeout(), 2 * kHour) << "equal times give that time";
    EXPECT_EQ(ties.getNearestMission()->getData().id, 4) << "the first in the list wins";
}

struct RolloutCase {
    const char* name;
    int32_t percent;
};

TEST_F(MissionManagerTest, WidgetRollout)
{
    configure("");
    MissionManager manager;
    manager.setWidgetEdition(key("e1"), 0);
    EXPECT_FALSE(manager.isWidgetEnabled()) << "percent 0 never enables";
    manager.setWidgetEdition(key("e1"), 100);
    EXPECT_FALSE(manager.isWidgetEnabled()) << "the stored edition stands";

    // one generator for the run: two thousand editions drawn within a second still spread over 0..100
    int32_t enabled = 0;
    int32_t disabled = 0;
    // Each edition is new, so each call draws again. With an even draw from the 101 values 0 to
    // 100, about one in 101 is not below 100: some 20 of the 2000 editions stay disabled, which
    // leaves the bound of 1900 enabled ones plenty of room.
    for (int32_t edition = 2; edition < 2002; ++edition) {
        manager.setWidgetEdition(key("e" + std::to_string(edition)), 100);
        (manager.isWidgetEnabled() ? enabled : disabled) += 1;
    }
    EXPECT_GT(disabled, 0) << "a draw of 100 is not below 100";
    EXPECT_GT(enabled, 1900);
    EXPECT_EQ(Preferences::instance->getStringForKey(key("PREFS_MISSION_WIDGET_EDITION"), nullptr)->getUtf8String(), "e2001");
    EXPECT_EQ(Preferences::instance->getBooleanForKey(key("PREFS_MISSION_WIDGET_ENABLED"), false), manager.isWidgetEnabled());

    const bool last = manager.isWidgetEnabled();
    relaunch();
    configure("");
    MissionManager again;
    EXPECT_EQ(again.isWidgetEnabled(), last) << "read back at creation";
}

/// Removes itself when told, as the result screen does.
class LeavingListener : public MissionManagerDelegate {
public:
    explicit LeavingListener(MissionManager& manager)
        : manager(manager)
    {
    }
    void missionCompleted(MissionInstance* mission) override
    {
        completed.push_back(mission->getData().id);
        // Called while the manager is still telling its listeners, so that walk has to bear a
        // change of the list.
        manager.removeListener(this);
    }
    MissionManager& manager;
    std::vector<int32_t> completed;
};

TEST_F(MissionManagerTest, ListenersHearCompletionsAndMayLeave)
{
    // Missions 1 and 2 sit in different queues, so both windows are open and one event of code 0
    // reaches both; mission 3 counts another code.
    configure(mission(1, 1, "rope_cut", 1) + mission(2, 2, "rope_cut", 1) + mission(3, 3, "pop_balloon", 1));
    MissionManager manager;
    LeavingListener first(manager);
    LeavingListener second(manager);
    manager.addListener(&first);
    manager.addListener(&second);
    manager.onGameEvent(0, Missions::EventArgInt(1, 1));
    EXPECT_EQ(first.completed, (std::vector<int32_t>{1})) << "one event completes two missions; the listener left after the first";
    EXPECT_EQ(second.completed, (std::vector<int32_t>{1}));
    // The banners do not depend on the listeners: one waits for each completed mission, though
    // each listener heard of only one.
    EXPECT_EQ(manager.queuedNotifications(), 2u) << "with no screen both banners wait";
    EXPECT_FALSE(manager.isNotificationShowing());
}

TEST_F(MissionManagerTest, KindsByTypeName)
{
    configure(mission(1, 1, "collect_star") + mission(2, 1, "eat_christmas_candy") + mission(3, 1, "Collect_Star"));
    MissionManager manager;
    EXPECT_NE(dynamic_cast<StarMission*>(byId(manager, 1)), nullptr);
    // A type needs no text to have a kind: this one gets its own class although getMissionTextId
    // answers -1 for it.
    EXPECT_NE(dynamic_cast<SpecificIdsMission*>(byId(manager, 2)), nullptr);
    const MissionInstance& plain = *byId(manager, 3);
    // typeid of a reference gives the real class of the object; a dynamic_cast to MissionInstance
    // would also succeed for its subclasses.
    EXPECT_EQ(typeid(plain), typeid(MissionInstance)) << "any other name is a plain mission";
}

} // namespace
