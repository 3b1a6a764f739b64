/*
 * Checks that random draws repeat for a given seed and stay in range, and that the separate
 * streams do not disturb one another. One seed call restarts the main source, the sound picks and
 * the shuffle engine. Their state outlives a single test, so each test seeds before it compares
 * draws.
 */
#include "game/shell/GameRandom.h"

#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(GameRandom, SeededRunsRepeat)
{
    auto draw = [] {
        std::vector<uint32_t> values;
        // Odd steps draw below 7 and even ones take a raw value, so the repeat covers both calls
        // interleaved.
        for (int i = 0; i < 20; ++i)
            values.push_back(i % 2 ? GameRandom::below(7) : GameRandom::next());
        return values;
    };
    GameRandom::seed(42);
    const std::vector<uint32_t> first = draw();
    GameRandom::seed(42);
    EXPECT_EQ(draw(), first);
    GameRandom::seed(43);
    EXPECT_NE(draw(), first);
}

TEST(GameRandom, BelowStaysInRange)
{
    GameRandom::seed(7);
    // A limit of 0 is accepted and gives 0.
    EXPECT_EQ(GameRandom::below(0), 0u);
    EXPECT_EQ(GameRandom::below(1), 0u);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 500; ++i) {
        const uint32_t v = GameRandom::below(5);
        ASSERT_LT(v, 5u);
        ++seen[v];
    }
    // 500 draws average 100 per value, and the fixed seed gives the same outcome on every run.
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(GameRandom, RandomElementRepeatsWithTheSeed)
{
    ZArray<ZString>* sounds = ZArray<ZString>::create();
    // An empty array gives null instead of a pick.
    EXPECT_EQ(randomElement(sounds), nullptr);
    for (const char* name : {"knock_1", "knock_2", "knock_3"})
        sounds->addObject(ZString::createWithCString(name));
    GameRandom::seed(3);
    std::vector<ZString*> picks;
    for (int i = 0; i < 10; ++i)
        picks.push_back(randomElement(sounds));
    GameRandom::seed(3);
    for (ZString* pick : picks)
        EXPECT_EQ(randomElement(sounds), pick);
}

// The sound picks and the balloons' pop order each have a Mersenne Twister of their own: drawing from one, or from
// the main source, moves neither of the others.
TEST(GameRandom, SoundPicksAndThePopOrderDrawFromEnginesOfTheirOwn)
{
    ZArray<ZString>* sounds = ZArray<ZString>::create();
    for (const char* name : {"pop_1", "pop_2", "pop_3", "pop_4"})
        sounds->addObject(ZString::createWithCString(name));
    auto picks = [&] {
        std::vector<ZString*> drawn;
        for (int i = 0; i < 12; ++i)
            drawn.push_back(randomElement(sounds));
        return drawn;
    };
    auto order = [] {
        // The list starts in the same order each time, so the result depends on the engine's state
        // alone.
        std::vector<int32_t> clips{3, 4, 5, 6};
        std::shuffle(clips.begin(), clips.end(), GameRandom::shuffleEngine());
        return clips;
    };
    GameRandom::seed(9);
    const std::vector<ZString*> alonePicks = picks();
    GameRandom::seed(9);
    const std::vector<int32_t> aloneOrder = order();

    GameRandom::seed(9);
    for (int i = 0; i < 5; ++i) {
        order();
        GameRandom::next();
    }
    EXPECT_EQ(picks(), alonePicks) << "shuffles and main draws leave the sound picks alone";
    GameRandom::seed(9);
    picks();
    GameRandom::next();
    EXPECT_EQ(order(), aloneOrder) << "sound picks and main draws leave the pop order alone";

    GameRandom::seed(9);
    // Seeding with 9 starts the shuffle engine exactly like a plain std::mt19937 seeded with 9.
    std::mt19937 reference(9);
    EXPECT_EQ(GameRandom::shuffleEngine()(), reference());
    EXPECT_EQ(GameRandom::shuffleEngine()(), reference());
}
