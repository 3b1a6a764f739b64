/*
 * Tests the energy rules over stored preferences and a clock that moves only when a test changes
 * now. Time gives one energy for each 600 seconds up to a refuel level, a pool of -1 means
 * unlimited, and changes are announced in two ways: as an event on the bus and as a call to
 * registered listeners. The fixture replaces the helper's global clock and records the events,
 * while setEnergy and setPool write the preferences directly to start from a chosen state. Tests
 * that register a listener must remove it again, since the helper's list is shared.
 */
#include "game/shell/EconomyEvents.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Appends its name and the new energy to a log it holds by reference, so several listeners can
// share one log and show their order. The log must outlive the listener.
struct Listener : EnergyHelper::EnergyChangedDelegate {
    Listener(std::vector<std::string>& log, const char* name)
        : log(log)
        , name(name)
    {
    }
    void energyChanged(int32_t energy) override { log.push_back(name + std::to_string(energy)); }
    std::vector<std::string>& log;
    std::string name;
};

// Energy over a clock the test moves; starts from the first-run values at t = 1000.
class EnergyHelperTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The clock must be replaced before the reset below, which stamps the stored time with it;
        // otherwise the timestamp would be real time and not 1000.
        EnergyHelper::clock = [this] { return now; };
        EnergyHelper::resetEnergy(true);
        // Subscribes after the reset, so events holds only what the test itself causes.
        added = NX3::getEventBus()->subscribeVoid<mok2::events::EnergyAdded>([this](const mok2::events::EnergyAdded& e) {
            events.push_back(std::to_string(e.added) + "/" + std::to_string(e.poolSize) + " reason " + std::to_string(e.reason));
        });
    }

    void TearDown() override
    {
        added.unsubscribe();
        // The clock captures this fixture and is global, so it must not stay installed after the
        // test.
        EnergyHelper::clock = nullptr;
        ShellPreferencesTest::TearDown();
    }

    // Goes round the helper, so no event or listener call results from setting up a state.
    void setEnergy(int32_t energy) { prefs->setIntForKey(energy, ENERGY_CURRENT, false); }
    void setPool(int32_t pool) { prefs->setIntForKey(pool, ZString::createWithUtf8("ENERGY_MAX_POOL"), false); }

    double now = 1000.0;
    std::vector<std::string> events;
    NX3::Subscription added;
};

TEST_F(EnergyHelperTest, FirstRunValuesAndClamp)
{
    // The first run starts with more than the pool holds, 50 against 30, and keeps it until
    // clampEnergy cuts it down.
    EXPECT_EQ(50, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(30, EnergyHelper::getMaxPool());
    EXPECT_EQ(30, prefs->getIntForKey(ENERGY_REFUEL_LEVEL, 0));
    EXPECT_EQ(600, prefs->getIntForKey(ENERGY_REFUEL_SPEED, 0));
    EXPECT_EQ(1000.0, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0));
    EnergyHelper::clampEnergy();
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy());
    // Reading again after a relaunch shows that the clamped value was stored.
    relaunch();
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy());
}

TEST_F(EnergyHelperTest, TimelineOfRefillsSpendsAndClockJumps)
{
    setEnergy(1);
    EnergyHelper::spendEnergyForLevel();
    EXPECT_EQ(0, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(1, prefs->getIntForKey(ENERGY_WAS_ZERO, 0));
    EnergyHelper::spendEnergyForLevel();
    EXPECT_EQ(0, EnergyHelper::getCurrentEnergy()) << "never below 0";

    // 599 seconds after the start, one short of a period.
    now = 1599;
    EnergyHelper::update();
    EXPECT_EQ(0, EnergyHelper::getCurrentEnergy()) << "not a whole period yet";
    // 1250 seconds hold two whole periods. The timestamp moves by 1200 to 2200, so the remaining
    // 50 seconds still count towards the next energy.
    now = 2250;
    EnergyHelper::update();
    EXPECT_EQ(2, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(2200.0, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0)) << "moved by whole periods";
    EXPECT_EQ(events, std::vector<std::string>{"2/30 reason 2"});

    // Earlier than the stored 2200. Without a restart, the player would first have to wait for the
    // clock to catch up again.
    now = 1500;
    EnergyHelper::update();
    EXPECT_EQ(2, EnergyHelper::getCurrentEnergy()) << "a clock set back restarts the period";
    EXPECT_EQ(1500.0, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0));

    // A hundred periods on top of 2 would make 102; the refuel level stops it at 30.
    now = 1500 + 600 * 100;
    EnergyHelper::update();
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy()) << "time refills up to the refuel level only";
    EnergyHelper::update();
    EXPECT_EQ(now, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0)) << "a full pool keeps the timestamp at now";

    events.clear();
    EnergyHelper::addEnergy(5, 1);
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy());
    EXPECT_TRUE(events.empty()) << "no room, no event";
    // Only 3 of the 5 fit, and the event reports the 3 that were added, not the 5 asked for.
    setEnergy(27);
    EnergyHelper::addEnergy(5, 1);
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(events, std::vector<std::string>{"3/30 reason 1"});
}

TEST_F(EnergyHelperTest, TheFourthHatMakesEnergyUnlimited)
{
    std::vector<std::string> log;
    Listener listener(log, "");
    EnergyHelper::addEnergyChangedDelegate(&listener);
    // Sets the energy without telling the listener, so the one entry in the log must come from the
    // change of the hat's state.
    setEnergy(4);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat4"), PurchaseHelper::Owned, true);
    EXPECT_EQ(log, std::vector<std::string>{"4"}) << "owning the hat is told to the energy listeners";
    EXPECT_TRUE(EnergyHelper::isUnlimited());
    EnergyHelper::spendEnergyForLevel();
    EXPECT_EQ(4, EnergyHelper::getCurrentEnergy());
    now = 1000 + 600 * 5;
    EnergyHelper::update();
    EXPECT_EQ(4, EnergyHelper::getCurrentEnergy());
    // The timestamp keeps up with the clock although nothing is refilled, so the time spent
    // unlimited does not build up as periods owed.
    EXPECT_EQ(now, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0));
    // The listener is a local object registered by address, so it has to be removed before the
    // test returns.
    EnergyHelper::removeEnergyChangedDelegate(&listener);
}

TEST_F(EnergyHelperTest, ResetKeepsABoughtUnlimitedPool)
{
    // A pool of -1 survives the reset, while the ordinary size 12 below goes back to 30.
    setPool(-1);
    EnergyHelper::resetEnergy(false);
    EXPECT_EQ(-1, EnergyHelper::getMaxPool());
    EXPECT_TRUE(EnergyHelper::isUnlimited());
    setPool(12);
    EnergyHelper::resetEnergy(false);
    EXPECT_EQ(30, EnergyHelper::getMaxPool());
}

TEST_F(EnergyHelperTest, ChangingThePoolStopsAtZeroAndLeavesUnlimitedAlone)
{
    EnergyHelper::changeMaxPool(5);
    EXPECT_EQ(35, EnergyHelper::getMaxPool());
    setPool(4);
    // 4 - 5 would be -1, the very value that means unlimited, so the result has to stop at 0.
    EnergyHelper::changeMaxPool(-5);
    EXPECT_EQ(0, EnergyHelper::getMaxPool()) << "never -1, which would read as unlimited";
    EXPECT_FALSE(EnergyHelper::isUnlimited());
    relaunch();
    EXPECT_EQ(0, EnergyHelper::getMaxPool());
    setPool(-1);
    EnergyHelper::changeMaxPool(5);
    EXPECT_EQ(-1, EnergyHelper::getMaxPool());
    setPool(30);
    // Unlimited can also come from the hat while the stored pool is an ordinary 30; the pool must
    // stay unchanged in that case too.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat4"), PurchaseHelper::Owned, true);
    EnergyHelper::changeMaxPool(-5);
    EXPECT_EQ(30, EnergyHelper::getMaxPool());
}

TEST_F(EnergyHelperTest, AVideoGivesFiveUntilTheAdSectionExists)
{
    EXPECT_EQ(5, EnergyHelper::getEnergyForVideoAd());
    // Replaces the default of 5 through a global hook, which is cleared below so that other tests
    // get the default again.
    EnergyHelper::videoAdEnergySource = [] { return 8; };
    EXPECT_EQ(8, EnergyHelper::getEnergyForVideoAd());
    EnergyHelper::videoAdEnergySource = nullptr;
}

TEST_F(EnergyHelperTest, DamagedStoredValuesReadSafely)
{
    // A negative stored value reads as 0, and adding counts from that 0: the result is 5, not
    // INT32_MIN + 5.
    setEnergy(INT32_MIN);
    EXPECT_EQ(0, EnergyHelper::getCurrentEnergy());
    EnergyHelper::addEnergy(5, 1);
    EXPECT_EQ(5, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(events, std::vector<std::string>{"5/30 reason 1"});

    setEnergy(0);
    // Comparisons with NaN are false, so an ordinary range check can let it through. The first
    // update gives nothing and stamps 2000; one period later, at 2600, a single energy arrives.
    prefs->setDoubleForKey(std::nan(""), ENERGY_TIMESTAMP, false);
    EXPECT_EQ(0, EnergyHelper::getSecondsToNextEnergy());
    now = 2000;
    EnergyHelper::update();
    EXPECT_EQ(0, EnergyHelper::getCurrentEnergy());
    EXPECT_EQ(2000.0, prefs->getDoubleForKey(ENERGY_TIMESTAMP, 0.0)) << "the wait restarts from now";
    now = 2600;
    EnergyHelper::update();
    EXPECT_EQ(1, EnergyHelper::getCurrentEnergy());

    // Far beyond the range of a 32-bit integer. Converting such a double directly is undefined
    // behaviour, so the wait is held at INT32_MAX.
    prefs->setDoubleForKey(1e300, ENERGY_TIMESTAMP, false);
    EXPECT_EQ(INT32_MAX, EnergyHelper::getSecondsToNextEnergy());
}

TEST_F(EnergyHelperTest, EmptyAndFullAtTheEdges)
{
    struct Case {
        const char* name;
        int32_t pool;
        int32_t energy;
        bool empty;
        bool full;
    };
    // Full means at or above the pool, so 50 of 30 counts. Empty looks only at the energy, so an
    // unlimited pool with 0 is both empty and full, and neither answer can be taken as the
    // opposite of the other.
    const Case cases[] = {
        {"0", 30, 0, true, false},
        {"1", 30, 1, false, false},
        {"the pool", 30, 30, false, true},
        {"above the pool", 30, 50, false, true},
        {"unlimited with 0", -1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPool(c.pool);
        setEnergy(c.energy);
        EXPECT_EQ(c.empty, EnergyHelper::isEmpty());
        EXPECT_EQ(c.full, EnergyHelper::isFull());
    }
}

TEST_F(EnergyHelperTest, ListenersAreToldNewestFirstAndRemovedByValue)
{
    std::vector<std::string> log;
    Listener first(log, "first ");
    Listener second(log, "second ");
    EnergyHelper::addEnergyChangedDelegate(&first);
    EnergyHelper::addEnergyChangedDelegate(&second);
    setEnergy(3);
    // Spends 1 of the 3, so both listeners hear 2, the one registered last being told first.
    EnergyHelper::spendEnergyForLevel();
    EXPECT_EQ(log, (std::vector<std::string>{"second 2", "first 2"}));
    EnergyHelper::removeEnergyChangedDelegate(&second);
    log.clear();
    EnergyHelper::addEnergy(1, 0);
    EXPECT_EQ(log, std::vector<std::string>{"first 3"});
    EnergyHelper::removeEnergyChangedDelegate(&first);
}

} // namespace

// The unnamed namespace is already closed, but its names stay visible in the rest of the file, so
// the fixture can still be used.
TEST_F(EnergyHelperTest, FillingStopsAtThePoolAndLeavesUnlimitedAlone)
{
    setEnergy(4);
    EnergyHelper::fillEnergy();
    EXPECT_EQ(30, EnergyHelper::getCurrentEnergy());
    setPool(-1);
    setEnergy(4);
    EnergyHelper::fillEnergy();
    EXPECT_EQ(4, EnergyHelper::getCurrentEnergy()) << "an unlimited pool has no size to fill to";
}

TEST_F(EnergyHelperTest, UnlimitedEnergyTopsUpToTheStartingAmount)
{
    struct Row {
        const char* name;
        bool firstLaunch;
        int32_t energy;
        int32_t expected;
        const char* event;
    };
    // The event gives the amount really added, 30 - 4 = 26 or 50 - 4 = 46, next to a pool that
    // already reads -1, so the pool is changed before the event goes out. With 40 nothing is added
    // and no event is expected.
    const Row rows[] = {
        {"later runs start at 30", false, 4, 30, "26/-1 reason 2"},
        {"the first run starts at 50", true, 4, 50, "46/-1 reason 2"},
        {"more than the start stays", false, 40, 40, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The grant in the previous row left the pool at -1, so each row has to start from a
        // limited one again.
        setPool(30);
        setEnergy(row.energy);
        prefs->setBooleanForKey(row.firstLaunch, PREFS_IS_FIRST_LAUNCH, false);
        events.clear();
        std::vector<std::string> told;
        Listener listener(told, "l");
        EnergyHelper::addEnergyChangedDelegate(&listener);
        EnergyHelper::grantUnlimitedEnergy();
        EnergyHelper::removeEnergyChangedDelegate(&listener);
        EXPECT_EQ(-1, EnergyHelper::getMaxPool());
        EXPECT_TRUE(EnergyHelper::isUnlimited());
        EXPECT_EQ(row.expected, EnergyHelper::getCurrentEnergy());
        // Both the pool and the energy may change in one grant, yet only one call may follow; it
        // also comes in the last row, where the energy stays at 40.
        EXPECT_EQ(told, std::vector<std::string>{"l" + std::to_string(row.expected)}) << "the listeners hear once";
        EXPECT_EQ(events, row.event ? std::vector<std::string>{row.event} : std::vector<std::string>{});
    }
}
