/*
 * Checks the coin-fruit rules without a scene: which levels carry coins, how the configuration is
 * parsed, how collected cells are stored, when the popups are due and which level is offered next.
 * Configuration nodes travel through ServerConfigManager into the registered Configuration, while
 * State keeps its records in the preferences. The free query functions take no service as an
 * argument, so they depend on what SetUp registered. Popup events are posted on the bus, and their
 * effects are read back through the same queries.
 */
#include "CoinFruitsConfigure.h"
#include "game/shell/EnergyHelper.h"
#include "game/features/coinfruits/CoinFruitGrid.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/Events.h"
#include "game/features/coinfruits/Queries.h"
#include "game/features/coinfruits/State.h"
#include "game/map/LevelNode.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using mok2::coinfruits::CoinFruitGrid;
using mok2::coinfruits::Configuration;
using mok2::coinfruits::GridCell;

/// The module's services registered over fresh preferences; configuration documents go through the manager.
class CoinFruitsTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The bus is in place before State and Configuration are created and registered.
        NX3::registerEventBus(services);
        services->set<mok2::coinfruits::State>(std::make_shared<mok2::coinfruits::State>());
        services->set<Configuration>(std::make_shared<Configuration>());
    }

    void TearDown() override
    {
        // The empty response returns the configuration to its defaults while the service is still
        // registered.
        configure("");
        services->set<Configuration>(nullptr);
        services->set<mok2::coinfruits::State>(nullptr);
        ShellPreferencesTest::TearDown();
    }

    static void configure(const std::string& nodes) { configureCoinFruits(nodes); }

    // The reference is good as long as the service stays registered, so it must not be used once
    // TearDown has run.
    Configuration& configuration() const { return *services->get<Configuration>(); }

    // Posts a default-constructed event. The tests check its effects straight afterwards, so they
    // rely on the handlers having run by the time post() returns.
    template <typename Event>
    void post() const
    {
        services->get<NX3::EventBus>()->post(Event{});
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
};

} // namespace

TEST_F(CoinFruitsTest, CoinLevelsFollowTheIntervalFromTheFirst)
{
    struct Row {
        const char* name;
        int32_t interval;
        int32_t number;
        bool coin;
    };
    // With 6 as the first coin level, a positive interval asks whether the distance from 6 is a
    // multiple of it. For 9 the distance is 3, which fits interval 3 but not 4; for 10 it is 4,
    // which fits interval 4. The extreme rows guard the arithmetic at the ends of the 32-bit
    // range.
    const Row rows[] = {
        {"before the first", 3, 5, false},
        {"the first", 3, 6, true},
        {"between two", 3, 7, false},
        {"one interval on", 3, 9, true},
        {"interval 4: not 9", 4, 9, false},
        {"interval 4: 10", 4, 10, true},
        {"interval 0: the first only", 0, 6, true},
        {"interval 0: nothing after", 0, 9, false},
        {"interval -1: every level from the first", -1, 7, true},
        {"interval -1: still none before", -1, 5, false},
        {"interval -3 acts as 3", -3, 9, true},
        {"interval -3 acts as 3, not 10", -3, 10, false},
        {"the lowest interval: no overflow", INT32_MIN, 6, true},
        {"the lowest interval, far level", INT32_MIN, INT32_MAX, false},
        {"the highest level, interval 1", 1, INT32_MAX, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh values for each row keep every other setting at its default, since replace() takes
        // the whole set.
        Configuration::Values values;
        values.levelInterval = row.interval;
        configuration().replace(values);
        EXPECT_EQ(configuration().isCoinLevel(row.number, 6), row.coin);
    }
    // The number lies one below the first level, so the answer stays false even at the bottom of
    // the range.
    EXPECT_FALSE(configuration().isCoinLevel(INT32_MIN, INT32_MIN + 1));
}

TEST_F(CoinFruitsTest, TheExampleSectionAndTheDefaults)
{
    EXPECT_FALSE(configuration().isEnabled());
    EXPECT_FALSE(configuration().isFixedRewardEnabled());
    // Medals count from 1 in the document and from 0 in getFixedReward(), so medal 1 is read at
    // index 0 and medal 3 at index 2. The entry for medal 4 does not disturb the 50 coins of medal
    // 3.
    configure(R"(<coin_fruits enabled="true" coin_multiplier="5" level_interval="4"/>
        <fixed_coin_level_reward enabled="true"><fixed_reward medal="1" coins="20"/><fixed_reward medal="3" coins="50"/>
        <fixed_reward medal="4" coins="70"/><fixed_reward medal="2" coins="-1"/><fixed_reward medal="2"/></fixed_coin_level_reward>)");
    EXPECT_TRUE(mok2::coinfruits::isEnabled());
    EXPECT_TRUE(mok2::coinfruits::isFixedRewardEnabled());
    EXPECT_EQ(configuration().getCoinMultiplier(), 5);
    EXPECT_EQ(configuration().getLevelInterval(), 4);
    EXPECT_EQ(configuration().getFixedReward(0), 20);
    EXPECT_EQ(configuration().getFixedReward(1), 10) << "negative and missing coins are skipped";
    EXPECT_EQ(configuration().getFixedReward(2), 50);
    // 14 - 6 = 8, which is two intervals of 4.
    EXPECT_TRUE(configuration().isCoinLevel(14, 6));

    // This document names only the interval. The multiplier falls from 5 back to 3 and the reward
    // at index 2 from 50 back to 10, so nothing survives from the document before.
    configure(R"(<coin_fruits level_interval="7"/>)");
    EXPECT_FALSE(configuration().isEnabled()) << "each parse starts from the defaults";
    EXPECT_EQ(configuration().getCoinMultiplier(), 3) << "a missing attribute of a present node reads as the default";
    EXPECT_EQ(configuration().getLevelInterval(), 7);
    EXPECT_EQ(configuration().getFixedReward(2), 10);
}

TEST_F(CoinFruitsTest, GridsRoundTripThroughTheirStoredText)
{
    // A cell is given as {column, row}. Columns run from 0 to 10 and rows from 0 to 11, so {10,
    // 11} is the last cell that fits.
    CoinFruitGrid grid;
    EXPECT_EQ(grid.toJson(), R"({"coin_collected":{}})");
    grid.markCollected({10, 11});
    EXPECT_EQ(grid.toJson(), R"({"coin_collected":{"10":[11]}})");
    const CoinFruitGrid back = CoinFruitGrid::fromJson(grid.toJson());
    EXPECT_TRUE(back.isCollected({10, 11}));
    EXPECT_EQ(back.countCollected(), 1);

    // The cells are marked out of order, yet the text lists columns and rows in ascending order.
    // Column 11 and row -1 lie outside the grid and are dropped without an error.
    grid.markCollected({0, 4});
    grid.markCollected({0, 1});
    grid.markCollected({11, 0});
    grid.markCollected({0, -1});
    EXPECT_EQ(grid.toJson(), R"({"coin_collected":{"0":[1,4],"10":[11]}})");
    EXPECT_FALSE(grid.isCollected({-1, 0}));

    const auto state = services->get<mok2::coinfruits::State>();
    state->saveCollectedCoins(grid, 0, 5);
    EXPECT_EQ(prefs->getStringForKey(key("PREFS_COIN_FRUITS_GRID_PACK_0_LEVEL_5"), nullptr)->getUtf8String(),
              R"({"coin_collected":{"0":[1,4],"10":[11]}})");
    EXPECT_EQ(state->loadCollectedCoins(0, 5).countCollected(), 3);
    // A level without a record reads as an empty grid.
    EXPECT_EQ(state->loadCollectedCoins(0, 6).countCollected(), 0);
}

TEST_F(CoinFruitsTest, AnInvalidStoredTextReadsAsAnEmptyGrid)
{
    // 1,025 brackets: nested beyond the JSON reader's limit, which it reports by throwing
    const std::string tooDeep(1025, '[');
    // Here the excessive nesting starts inside a column's row list, after a beginning that is well
    // formed.
    const std::string deepInARow = R"({"coin_collected":{"1":)" + std::string(1100, '[');
    // The samples cover a column and a row just past the grid, a missing or wrongly typed section,
    // "1" and "01" naming one column twice, a row that is not a number, a wrong root, and text
    // that is not valid JSON. One bad entry discards the whole grid: [2,true] counts 0 cells, not
    // 1.
    for (const std::string& text : {std::string(R"({"coin_collected":{"11":[0]}})"),
             std::string(R"({"coin_collected":{"0":[12]}})"), std::string(R"({"other":{}})"),
             std::string(R"({"coin_collected":[]})"), std::string(R"({"coin_collected":{"1":[2],"01":[3]}})"),
             std::string(R"({"coin_collected":{"1":[2,true]}})"), std::string("[1]"), std::string("{"),
             std::string("not json"), tooDeep, deepInARow}) {
        SCOPED_TRACE(text.substr(0, 40));
        // A new observer for each text means the message must come from this very read.
        RecordingLogObserver log;
        EXPECT_EQ(CoinFruitGrid::fromJson(text).countCollected(), 0);
        EXPECT_TRUE(log.contains("Stored coin grid does not read"));
    }
}

TEST_F(CoinFruitsTest, ThePopupEventsStartAndEndTheEventAndRefillTheEnergy)
{
    // Starts from a known level of energy, so that the full pool seen later comes from the event.
    prefs->setIntForKey(3, key("ENERGY_CURRENT"), false);
    configure(R"(<coin_fruits enabled="true"/>)");
    EXPECT_TRUE(mok2::coinfruits::shouldShowStartPopup());
    EXPECT_FALSE(mok2::coinfruits::shouldShowEndPopup());
    // Showing the popup is what makes the event active. Until then the enabled switch only makes
    // the start popup due.
    post<mok2::coinfruits::events::StartPopupShown>();
    EXPECT_TRUE(mok2::coinfruits::isEventActive());
    EXPECT_TRUE(mok2::coinfruits::userAlreadySawEvent());
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), EnergyHelper::getMaxPool());
    EXPECT_FALSE(mok2::coinfruits::shouldShowStartPopup());

    configure("");
    EXPECT_TRUE(mok2::coinfruits::shouldShowEndPopup()) << "switched off while running";
    // Ending clears the active state but keeps the mark that the player has seen the event.
    post<mok2::coinfruits::events::EndPopupShown>();
    EXPECT_FALSE(mok2::coinfruits::isEventActive());
    EXPECT_TRUE(mok2::coinfruits::userAlreadySawEvent());
    EXPECT_FALSE(mok2::coinfruits::shouldShowEndPopup());

    services->get<mok2::coinfruits::State>()->addBonusCoins(15);
    services->get<mok2::coinfruits::State>()->addBonusCoins(6);
    EXPECT_EQ(prefs->getIntForKey(key(mok2::coinfruits::State::kBonusCoinsKey), 0), 21);
    // a total a stored file left near the limit holds there
    prefs->setIntForKey(INT32_MAX - 1, key(mok2::coinfruits::State::kBonusCoinsKey), false);
    // Only one more coin fits below INT32_MAX, so adding 250 stops at the limit instead of
    // wrapping to a negative total.
    services->get<mok2::coinfruits::State>()->addBonusCoins(250);
    EXPECT_EQ(prefs->getIntForKey(key(mok2::coinfruits::State::kBonusCoinsKey), 0), INT32_MAX);
}

TEST_F(CoinFruitsTest, TheFirstUncollectedCoinLevelIsUnlockedAndEmpty)
{
    std::vector<std::string> ids;
    for (int32_t level = 1; level <= 14; ++level)
        ids.push_back("1-" + std::to_string(level));
    loadMapDocument(mapDocument(levelChain(ids)));
    configure(R"(<coin_fruits enabled="true"/>)");
    EXPECT_EQ(mok2::coinfruits::findFirstUncollectedCoinLevel(), nullptr) << "every coin level is locked";

    // Opens levels 1 to 10. Of the coin levels 6, 9 and 12 on this map, that leaves 12 locked.
    for (int32_t level = 0; level < 10; ++level)
        setLevelUnlocked(0, level, true);
    const auto state = services->get<mok2::coinfruits::State>();
    CoinFruitGrid one;
    // A single collected fruit is enough for a level to be passed over.
    one.markCollected({3, 3});
    state->saveCollectedCoins(one, 0, 5);
    LevelNode* found = mok2::coinfruits::findFirstUncollectedCoinLevel();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getOrdinal(), 9) << "level 6 holds a collected fruit, 9 is the next coin level";

    state->saveCollectedCoins(one, 0, 8);
    EXPECT_EQ(mok2::coinfruits::findFirstUncollectedCoinLevel(), nullptr) << "12 is locked";

    // Index 11 is level 12, two intervals after 6. It lies beyond the ten levels opened above, so
    // this query does not ask for an unlocked level.
    setCurrentPackAndLevel({0, 11});
    EXPECT_TRUE(mok2::coinfruits::isCoinFruitLevel());
    configure("");
    EXPECT_FALSE(mok2::coinfruits::isCoinFruitLevel()) << "not while the event is off";
    // The loaded map outlives the fixture, so it is emptied here for the tests that follow.
    loadEmptyMap();
}
