/*
 * Checks how SoundScheduler turns a list of sounds and delays into plays that fall due on an
 * NX::Timer list. The fixture supplies the timers' clock and registers a recording sound manager
 * in the process-wide services, so a test schedules, moves the clock, ticks and reads the plays
 * straight away.
 */
#include "game/shell/SoundScheduler.h"

#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// Keeps every play with its loops and gain.
class RecordingSounds : public SoundMgr {
public:
    struct Play {
        int64_t sound;
        int32_t loops;
        float gain;
        bool operator==(const Play&) const = default;
    };
    void play(int64_t number, int32_t loops, float gain) override { plays.push_back({number, loops, gain}); }
    std::vector<Play> plays;
};

/// A timer list on a clock the test moves, with a recording sound manager registered.
class SoundSchedulerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer gives access to `plays`; the shared pointer ends its ownership with
        // release() in place of the default delete.
        sounds = new RecordingSounds();
        owner = std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); });
        NX3::Services::instance()->set<SoundMgr>(owner);
    }
    void TearDown() override { NX3::Services::instance()->set<SoundMgr>(nullptr); }

    void tickAt(double seconds)
    {
        // The timers read `now` through their lambda, so it has to change before update() looks
        // for due entries.
        now = seconds;
        timers.update();
    }

    std::vector<int64_t> played() const
    {
        std::vector<int64_t> numbers;
        for (const auto& play : sounds->plays)
            numbers.push_back(play.sound);
        return numbers;
    }

    double now = 1000.0;
    NX::Timer timers{[this] { return now; }};
    RecordingSounds* sounds = nullptr;
    /// Keeps the recorder readable after the locator has let it go.
    std::shared_ptr<SoundMgr> owner;
};

} // namespace

TEST_F(SoundSchedulerTest, ADelayOfZeroPlaysOnceOnTheNextTickNotDuringPlay)
{
    SoundScheduler().add(ResourceId(7), 0.0f).play(timers);
    EXPECT_TRUE(sounds->plays.empty());
    tickAt(1000.0);
    EXPECT_EQ(sounds->plays, (std::vector<RecordingSounds::Play>{{7, 0, 1.0f}})) << "once, full volume";
    tickAt(1001.0);
    EXPECT_EQ(sounds->plays.size(), 1u);
}

TEST_F(SoundSchedulerTest, SoundsPlayInTheOrderOfTheirDelaysWhateverTheirOrderInTheList)
{
    SoundScheduler().add(ResourceId(1), 0.4f).add(ResourceId(2), 0.1f).play(timers);
    // Delays count from 1000.0: sound 2 is due at 1000.1 and sound 1 at 1000.4, so this tick is
    // early for both.
    tickAt(1000.05);
    EXPECT_TRUE(played().empty());
    tickAt(1000.15);
    EXPECT_EQ(played(), std::vector<int64_t>{2});
    tickAt(1000.45);
    EXPECT_EQ(played(), (std::vector<int64_t>{2, 1}));
}

TEST_F(SoundSchedulerTest, TheSchedulerMayGoRightAfterPlayAndASecondPlaySchedulesAgain)
{
    {
        SoundScheduler scheduler;
        scheduler.add(ResourceId(3), 0.2f).add(ResourceId(4), 0.3f);
        scheduler.play(timers);
        scheduler.play(timers);
    }
    // One late tick runs both schedules. The first finishes with sound 4 (0.3 s) before the second
    // begins with sound 3 (0.2 s), so plays are not merged by due time.
    tickAt(1001.0);
    EXPECT_EQ(played(), (std::vector<int64_t>{3, 4, 3, 4}));
}

TEST_F(SoundSchedulerTest, WithoutASoundManagerWhenDueNothingPlays)
{
    SoundScheduler().add(ResourceId(5), 0.1f).play(timers);
    // Removed after play() but before the delay ends: the manager must be looked up when the sound
    // is due.
    NX3::Services::instance()->set<SoundMgr>(nullptr);
    tickAt(1001.0);
    EXPECT_TRUE(sounds->plays.empty());
}
