#include "game/progression/achievements/Mok2Achievement.h"

#include "nxkit/platform/ios/Achievement.h"
#include "tests/platform/ios/AchievementTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Mok2AchievementTest = AchievementFixture;

struct CompletionCase {
    const char* name;
    uint8_t kind;
    int32_t target;
    // applied in order: a count for the counted kind, a percentage otherwise
    std::vector<double> steps;
    bool completed;
};

} // namespace

TEST_F(Mok2AchievementTest, CompletedOnceTheStoredProgressReaches100)
{
    const CompletionCase cases[] = {
        {"untouched", Achievement::ReachedOnce, 1, {}, false},
        {"almost", Achievement::Percent, 100, {99.9}, false},
        {"exactly", Achievement::Percent, 100, {100.0}, true},
        {"capped", Achievement::Percent, 100, {250.0}, true},
        {"counted short", Achievement::Counted, 10, {4, 5}, false},
        {"counted to target", Achievement::Counted, 10, {4, 6}, true},
        {"counted past target", Achievement::Counted, 3, {2, 2}, true},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Achievement* achievement = make(c.name, c.kind, c.target);
        for (double step : c.steps) {
            if (c.kind == Achievement::Counted)
                achievement->addCount(static_cast<int32_t>(step));
            else
                achievement->setProgress(step);
        }
        const Mok2Achievement held(achievement);
        EXPECT_EQ(held.isCompleted(), c.completed);
    }
}

TEST_F(Mok2AchievementTest, CompletionSurvivesARelaunch)
{
    Achievement* achievement = make("done", Achievement::ReachedOnce, 1);
    achievement->complete();
    relaunch();
    EXPECT_TRUE(Mok2Achievement(achievement).isCompleted());
}

TEST_F(Mok2AchievementTest, IconIsTheOneGivenAtInitialisation)
{
    const Mok2Achievement made(make("stock"));
    EXPECT_EQ(made.getIcon().value, 42);

    auto* own = (new Achievement())->initWithId(
        ZString::createWithStdString(uniqueId("own")), 3, Achievement::Counted, 5, ResourceId(90, 6));
    const Mok2Achievement held(own);
    own->release(); // the registry and the holder keep it
    EXPECT_EQ(held.getIcon(), ResourceId(90, 6));
    EXPECT_FALSE(held.isCompleted());
}

TEST_F(Mok2AchievementTest, WithoutAnAchievementNothingIsDone)
{
    const Mok2Achievement empty(nullptr);
    EXPECT_FALSE(empty.isCompleted());
    EXPECT_EQ(empty.getIcon(), ResourceId());
}
