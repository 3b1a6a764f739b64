/*
 * Checks the lookups that turn numeric codes into the words the reports carry, along with the
 * number, price and push helpers. One table drives the name functions, passing each a listed code
 * or one outside its range to pin the fallback.
 */
#include "game/analytics/AnalyticsNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace mok2::analytics;

struct NameCase {
    const char* table;
    std::function<std::string(int32_t)> name;
    int32_t code;
    const char* expected;
};

// A fallback is not always the text of code 0: booster 0 is `unknown` but 6 falls back to
// `candy_rain`, and ad kind -1 gives the same `interstitial` as 3. A listed mode reads as its code
// plus one, so 2 becomes 3.
const NameCase kNameCases[] = {
    {"ad kind 3", adKindName, 3, "interstitial"},
    {"ad kind 5", adKindName, 5, "moregames"},
    {"ad kind -1", adKindName, -1, "interstitial"},
    {"ad location 0", adLocationName, 0, "none"},
    {"ad location 7", adLocationName, 7, "cartoonsel"},
    {"ad location 8", adLocationName, 8, "none"},
    {"ad reason 0", adReasonName, 0, "autoad"},
    {"ad reason 9", adReasonName, 9, "player"},
    {"ad reason 10", adReasonName, 10, "autoad"},
    {"gain reason 0", coinsGainReasonName, 0, "purchase"},
    {"gain reason 14", coinsGainReasonName, 14, "sponsorship"},
    {"gain reason 19", coinsGainReasonName, 19, "purchase"},
    {"spend item 0", coinsSpendItemName, 0, "restore_energy"},
    {"spend item 9", coinsSpendItemName, 9, "teleports"},
    {"spend item 10", coinsSpendItemName, 10, "restore_energy"},
    {"booster 0", boosterTypeName, 0, "unknown"},
    {"booster 1", boosterTypeName, 1, "candy_rain"},
    {"booster 3", boosterTypeName, 3, "hints"},
    {"booster 6", boosterTypeName, 6, "candy_rain"},
    {"mode 0", gameModeText, 0, "1"},
    {"mode 2", gameModeText, 2, "3"},
    {"mode 7", gameModeText, 7, "unknown"},
    {"product 2", productKindName, 2, "new_candy"},
    {"product 3", productKindName, 3, "unknown"},
    {"place 8", sponsorshipPlaceName, 8, "hat"},
    {"place 0", sponsorshipPlaceName, 0, "daily_gift_banner"},
    {"outcome 4", levelOutcomeName, 4, "break"},
    {"outcome 0", levelOutcomeName, 0, "won"},
    {"start reason 2", levelStartReasonName, 2, "restart"},
    {"start reason 3", levelStartReasonName, 3, "start"},
};

TEST(AnalyticsNamesTest, EveryTableWithItsFallback)
{
    for (const NameCase& c : kNameCases)
        EXPECT_EQ(c.name(c.code), c.expected) << c.table;
}

TEST(AnalyticsNamesTest, TwoDecimalsRoundHalvesAwayFromZero)
{
    // 0.125 is exact in binary, so this is a true tie; rounding ties to even would give 0.12.
    EXPECT_EQ(formatTwoDecimals(0.125f), "0.13");
    EXPECT_EQ(formatTwoDecimals(2.0f), "2.00");
    EXPECT_EQ(formatTwoDecimals(1.0f / 3.0f), "0.33");
    EXPECT_EQ(formatTwoDecimals(0.0f), "0.00");
}

TEST(AnalyticsNamesTest, PriceTextReadsAfterTheCurrencySign)
{
    EXPECT_FLOAT_EQ(priceValue("$2.99"), 2.99f);
    EXPECT_FLOAT_EQ(priceValue("€1.5"), 1.5f);
    // The first character is skipped whatever it is, so a text without a sign loses its first
    // digit: 1.99 is read as .99.
    EXPECT_FLOAT_EQ(priceValue("1.99"), 0.99f);
    EXPECT_FLOAT_EQ(priceValue("$ 4"), 4.0f);
    EXPECT_FLOAT_EQ(priceValue("$abc"), 0.0f);
    EXPECT_FLOAT_EQ(priceValue(""), 0.0f);
}

TEST(AnalyticsNamesTest, PushSources)
{
    // Type 0 gives `none` even with an id. Type 1 is split by the id, where 43 is a reengagement
    // notification and 40 is not.
    EXPECT_EQ(pushSourceName(0, 42), "none");
    EXPECT_EQ(pushSourceName(1, 40), "local");
    EXPECT_EQ(pushSourceName(1, 43), "local_reengagement");
    EXPECT_EQ(pushSourceName(2, 0), "server");
}

} // namespace
