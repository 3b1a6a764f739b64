/*
 * Checks the coin-level rule on a Configuration that is built directly, with no services,
 * preferences or parsed document.
 */
#include "game/features/coinfruits/Configuration.h"

#include <gtest/gtest.h>

namespace {

using mok2::coinfruits::Configuration;

TEST(CoinFruitsConfiguration, CoinLevelsFollowTheIntervalFromTheFirst)
{
    struct Row {
        const char* name;
        int32_t interval;
        int32_t number;
        bool coin;
    };
    // The first coin level is 6 in each row. With interval 3, level 9 qualifies because 9 - 6 = 3;
    // with interval 0, only level 6 itself does.
    const Row rows[] = {
        {"before the first", 3, 5, false},
        {"the first", 3, 6, true},
        {"between two", 3, 7, false},
        {"one interval on", 3, 9, true},
        {"interval 0: the first only", 0, 6, true},
        {"interval 0: nothing after", 0, 9, false},
        {"interval -1: every level from the first", -1, 7, true},
        {"interval -1: still none before", -1, 5, false},
        {"a negative interval other than -1 acts as 0", -4, 10, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Configuration configuration;
        Configuration::Values values;
        values.levelInterval = row.interval;
        // Replaces the whole set, so the settings not named here keep their defaults.
        configuration.replace(values);
        EXPECT_EQ(configuration.isCoinLevel(row.number, 6), row.coin);
    }
}

} // namespace
