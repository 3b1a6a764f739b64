/*
 * Plays a fruit level in a real GameScene to check how coin fruits depend on the stored record,
 * the event switch, the level and the game mode. SetUp registers the services, loads a map and
 * picks the coin level; each test then seeds the record, calls load(), takes fruits with
 * collectFromReplay() and calls win(). The kinds of the fruits are settled while the level loads,
 * so configuration, level, mode and record must be in place before load(). Collected coins stay in
 * the running level until the win writes them to the preferences.
 */
#include "CoinFruitsConfigure.h"
#include "game/elements/Fruit.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/State.h"
#include "game/scene/FruitGrid.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/scene/LevelPlay.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const char* kGridKey = "PREFS_COIN_FRUITS_GRID_PACK_0_LEVEL_5";

// Packs a cell into one number, with the row in the upper 32 bits and the column in the lower:
// column 2, row 3 gives 3 * 2^32 + 2 = 12884901890. The column must not be negative, because its
// sign bits would overwrite the row.
int64_t cellId(int32_t column, int32_t row)
{
    return (static_cast<int64_t>(row) << 32) | column;
}

/// The shipped fruit-challenge level played as map level 0-5, the first coin level, with the
/// coin-fruit feature's state registered over preferences on disk.
class CoinFruitLevelTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        useDesignScreenAndSampleDesign();
        NX3::registerEventBus(services);
        // One State object is registered under two types, so the records looked up as
        // CoinFruitRecords and the feature's own state are the same data.
        const auto state = std::make_shared<mok2::coinfruits::State>();
        services->set<mok2::coinfruits::State>(state);
        services->set<CoinFruitRecords>(state);
        services->set<mok2::coinfruits::Configuration>(std::make_shared<mok2::coinfruits::Configuration>());
        sounds = new PlayedSounds();
        sounds->init();
        // This second reference belongs to the fixture, which reads the sounds played and releases
        // it in TearDown. The first one passes to the shared pointer, whose deleter calls
        // release() instead of deleting the object.
        sounds->retain();
        services->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
        std::vector<std::string> ids;
        for (int32_t level = 1; level <= 8; ++level)
            ids.push_back("1-" + std::to_string(level));
        loadMapDocument(mapDocument(levelChain(ids)));
        // No interval is given, so the default of 3 applies: level 6 is a coin level, 7 and 8 are
        // not.
        configure(R"(<coin_fruits enabled="true"/>)");
        // Pack and level count from zero here, so {0, 5} is the sixth node of the chain, "1-6".
        setCurrentPackAndLevel({0, 5});
        GameState::instance()->setGameMode(1);
        scene = GameScene::create();
        scene->retain();
    }

    void TearDown() override
    {
        // The scene goes first, while the services it was loaded with are still registered.
        scene->unload();
        scene->release();
        GameState::instance()->setGameMode(0);
        GameState::instance()->resetLevelCounters();
        configure("");
        loadEmptyMap();
        services->set<SoundMgr>(nullptr);
        sounds->release();
        services->set<CoinFruitRecords>(nullptr);
        services->set<mok2::coinfruits::Configuration>(nullptr);
        services->set<mok2::coinfruits::State>(nullptr);
        ShellPreferencesTest::TearDown();
    }

    static void configure(const std::string& nodes) { configureCoinFruits(nodes); }

    void load()
    {
        // The fruit and coin counters live in the GameState singleton, so without this reset a
        // second load would go on from the totals of the first.
        GameState::instance()->resetLevelCounters();
        scene->loadLevel(parseLevel(readTextFile(kMaps / "fruit_challenge.xml")));
    }

    // Searches the list by cell id and skips null slots. The result is null for a cell without a
    // fruit, such as one taken up by a wall.
    Fruit* fruitAt(int32_t column, int32_t row) const
    {
        ZArray<BaseElement>* fruits = scene->getList(GameScene::FRUITS);
        for (int32_t i = 0; i < fruits->count(); ++i) {
            auto* fruit = static_cast<Fruit*>(fruits->objectAtIndex(i));
            if (fruit && fruit->getFruitId() == cellId(column, row))
                return fruit;
        }
        return nullptr;
    }

    /// The cells whose fruit is a coin fruit.
    std::vector<int64_t> coinCells() const
    {
        std::vector<int64_t> cells;
        ZArray<BaseElement>* fruits = scene->getList(GameScene::FRUITS);
        for (int32_t i = 0; i < fruits->count(); ++i) {
            auto* fruit = static_cast<Fruit*>(fruits->objectAtIndex(i));
            if (fruit && fruit->getKind() == Fruit::COIN_KIND)
                cells.push_back(fruit->getFruitId());
        }
        return cells;
    }

    // Counts only the filled slots, since the list can hold nulls.
    int32_t fruitCount() const { return scene->getList(GameScene::FRUITS)->nonNullCount; }

    // Gives an empty string when no record is stored.
    std::string storedGrid() const
    {
        ZString* text = prefs->getStringForKey(key(kGridKey), nullptr);
        return text ? text->getUtf8String() : std::string();
    }

    // The win is followed by one frame of update before the tests look at the record. Draining the
    // pool frees the autoreleased objects that this leaves behind.
    void win()
    {
        scene->onLevelWon();
        scene->update(kFrame);
        ZAutoreleasePool::drain();
    }

    int32_t soundsPlayed(int64_t sound) const
    {
        return static_cast<int32_t>(std::count(sounds->played.begin(), sounds->played.end(), sound));
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    PlayedSounds* sounds = nullptr;
    GameScene* scene = nullptr;
};

} // namespace

TEST_F(CoinFruitLevelTest, CoinsTakenInAWonLevelStayTakenAtTheNextLoad)
{
    // The keys of the record are columns and the arrays are rows, so this marks column 4, row 7 as
    // already taken.
    prefs->setStringForKey(ZString::createWithUtf8(R"({"coin_collected":{"4":[7]}})"), key(kGridKey), false);
    load();
    ASSERT_GT(fruitCount(), 100) << "the walls take only a few cells of the grid";
    std::vector<int64_t> coins = coinCells();
    EXPECT_EQ(static_cast<int32_t>(coins.size()), fruitCount() - 1) << "every cell but the stored one holds a coin";
    ASSERT_NE(fruitAt(4, 7), nullptr);
    // A taken cell still gets a fruit, just not one of the coin kind.
    EXPECT_NE(fruitAt(4, 7)->getKind(), Fruit::COIN_KIND);

    ASSERT_NE(fruitAt(2, 3), nullptr);
    // Both cells count as fruits, but only (2, 3) holds a coin. That gives 2 fruits, 1 coin, and
    // one sound of each sort.
    fruitAt(2, 3)->collectFromReplay();
    fruitAt(4, 7)->collectFromReplay();
    EXPECT_EQ(GameState::instance()->getFruits(), 2);
    EXPECT_EQ(GameState::instance()->getCoinFruits(), 1) << "the stored cell pays no coin again";
    EXPECT_EQ(soundsPlayed(SND_GAMEOBJECT_FRUIT_COIN), 1);
    EXPECT_EQ(soundsPlayed(SND_GAMEOBJECT_FRUIT), 1);
    EXPECT_EQ(storedGrid(), R"({"coin_collected":{"4":[7]}})") << "nothing is stored before the win";

    win();
    // The new cell is merged into the old record, and column 2 is written ahead of column 4.
    EXPECT_EQ(storedGrid(), R"({"coin_collected":{"2":[3],"4":[7]}})");

    relaunch();
    load();
    coins = coinCells();
    EXPECT_EQ(static_cast<int32_t>(coins.size()), fruitCount() - 2);
    EXPECT_EQ(std::count(coins.begin(), coins.end(), cellId(2, 3)), 0);
    EXPECT_EQ(std::count(coins.begin(), coins.end(), cellId(4, 7)), 0);
    // load() has reset the coin counter, and (2, 3) is now a plain fruit, so taking it leaves the
    // counter at 0.
    fruitAt(2, 3)->collectFromReplay();
    EXPECT_EQ(GameState::instance()->getCoinFruits(), 0);
}

TEST_F(CoinFruitLevelTest, LevelsWithoutCoinFruitsNeitherShowNorTouchTheRecord)
{
    struct Case {
        const char* name;
        bool eventOn;
        LevelRef level;
        int32_t mode;
    };
    // Each case breaks just one of the three conditions: the event is on, the level is a coin
    // level, the mode is 1.
    const Case cases[] = {
        {"the event is off", false, {0, 5}, 1},
        {"a level between coin levels", true, {0, 6}, 1},
        {"the coin level in the normal mode", true, {0, 5}, 0},
    };
    const std::string stored = R"({"coin_collected":{"4":[7]}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are written anew for each case, so a change made by one case can't hide in
        // the next. The record of level 6 would show if a level between coin levels read or saved
        // a grid of its own.
        prefs->setStringForKey(ZString::createWithUtf8(stored.c_str()), key(kGridKey), false);
        prefs->setStringForKey(ZString::createWithUtf8(stored.c_str()), key("PREFS_COIN_FRUITS_GRID_PACK_0_LEVEL_6"),
                               false);
        configure(c.eventOn ? R"(<coin_fruits enabled="true"/>)" : "");
        setCurrentPackAndLevel(c.level);
        GameState::instance()->setGameMode(c.mode);
        load();
        EXPECT_TRUE(coinCells().empty());
        // A missing fruit is accepted here, because the check is only that no coin gets counted.
        if (Fruit* fruit = fruitAt(2, 3))
            fruit->collectFromReplay();
        EXPECT_EQ(GameState::instance()->getCoinFruits(), 0);
        win();
        EXPECT_EQ(storedGrid(), stored) << "a win here never clears the coin level's record";
        EXPECT_EQ(prefs->getStringForKey(key("PREFS_COIN_FRUITS_GRID_PACK_0_LEVEL_6"), nullptr)->getUtf8String(),
                  stored);
    }
}
