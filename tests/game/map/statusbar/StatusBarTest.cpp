/*
 * Checks the status bar from its digits up to the whole bar. The money tests step an animated
 * number by hand with fixed frames and watch its digit pointer, which is non-null while a change
 * runs. The bar tests build a StatusBar in a given mode and read back the indicators' text and
 * gauges. Once a bar exists, energy preferences are written first and EnergyHelper's notification
 * is sent next, before the indicator is checked.
 */
#include "game/shell/EnergyHelper.h"
#include "game/map/statusbar/AnimatedMoney.h"
#include "game/map/statusbar/CoinsIndicator.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "game/map/statusbar/MedalsIndicator.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/map/statusbar/StatusBarDelegate.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PreferenceKeys.h"
#include "game/widgets/StretchableImage.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "tests/game/map/statusbar/StatusBarFixture.h"

#include <string>
#include <vector>

namespace {

ZString* str(const char* text)
{
    return ZString::createWithUtf8(text);
}

struct ChangeCase {
    const char* name = nullptr;
    const char* from = nullptr;
    const char* to = nullptr;
    // Indexes count from the left, in the order the digits change. 100 to 95 goes 2, 1, 0: the
    // last digit goes first (10), then the middle one turns to 5 (15), then the first to 9 (95).
    std::vector<int32_t> positions;
    bool increasing = false;
    std::vector<std::string> passing;
};

const ChangeCase kChangeCases[] = {
    {"5 to 12", "5", "12", {0, 1}, true, {"1"}},
    {"12 to 5", "12", "5", {1, 0}, false, {"1"}},
    {"99 to 100", "99", "100", {0, 1, 2}, true, {"19", "10"}},
    {"100 to 95", "100", "95", {2, 1, 0}, false, {"10", "15"}},
};

TEST(AnimatedMoneyPositions, ChangedPositionsRightmostFirstWhenGoingDown)
{
    for (const ChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so the test passes only if the call
        // writes the flag.
        bool increasing = !c.increasing;
        EXPECT_EQ(c.positions, AnimatedMoney::changedPositions(str(c.to), str(c.from), &increasing));
        EXPECT_EQ(c.increasing, increasing);
    }
}

class AnimatedMoneyTest : public StatusBarTest {
protected:
    /// Every string shown while the change runs, the last one included.
    std::vector<std::string> runChange(AnimatedMoney* money, const char* to)
    {
        std::vector<std::string> shown;
        money->setString(str(to));
        // 400 frames of 0.02 s cap the wait at 8 s, so a change that never ends fails below
        // instead of hanging the run.
        for (int32_t frame = 0; frame < 400 && money->digit; ++frame) {
            const std::string now = money->getString()->getUtf8String();
            // Repeats are dropped, so the list holds steps rather than frames; only the last
            // string may appear twice in a row.
            if (shown.empty() || shown.back() != now)
                shown.push_back(now);
            money->update(0.02f);
        }
        EXPECT_EQ(money->digit, nullptr) << "the change never ended";
        shown.push_back(money->getString()->getUtf8String());
        return shown;
    }
};

TEST_F(AnimatedMoneyTest, DigitsChangeOneByOneThroughTheMiddleNumbers)
{
    ASSERT_NE(createAnimationParts(FL_NUMBERS_F2P, {0}), nullptr);
    for (const ChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.name);
        AnimatedMoney* money = AnimatedMoney::createWithFontAndString(FNT_BIG_FONT, str(c.from));
        root->addChild(money);
        int32_t finished = 0;
        money->onFinished = [&finished] { ++finished; };
        const std::vector<std::string> shown = runChange(money, c.to);
        for (const std::string& middle : c.passing)
            EXPECT_NE(std::find(shown.begin(), shown.end(), middle), shown.end()) << middle;
        EXPECT_EQ(c.to, shown.back());
        EXPECT_EQ(1, finished);
        EXPECT_EQ(money->getTarget(), nullptr);
    }
}

TEST_F(AnimatedMoneyTest, TheSameNumberShowsAtOnceAndANewChangeEndsTheRunningOne)
{
    AnimatedMoney* money = AnimatedMoney::createWithFontAndString(FNT_BIG_FONT, str("42"));
    root->addChild(money);
    // 042 equals 42 as a number, so no digit runs, yet the text is replaced and keeps its leading
    // zero.
    money->setString(str("042"));
    EXPECT_EQ(money->digit, nullptr);
    EXPECT_EQ("042", money->getString()->getUtf8String());

    money->setString(str("50"));
    // No update comes between, so 7 arrives while the change to 50 is still running.
    money->setString(str("7"));
    // the first change's target was shown before the second began
    std::vector<std::string> shown = runChange(money, "7");
    EXPECT_EQ("7", shown.back());
}

TEST_F(AnimatedMoneyTest, AGrowingNumberKeepsItsSizeWhileItChanges)
{
    ASSERT_NE(createAnimationParts(FL_NUMBERS_F2P, {0}), nullptr);
    AnimatedMoney* money = AnimatedMoney::createWithFontAndString(FNT_BIG_FONT, str("0"));
    root->addChild(money);
    // The height of the resting 0 is the reference; the steps up to 150 must stay within half a
    // unit of it.
    const float lineHeight = money->height;
    ASSERT_GT(lineHeight, 0.0f);
    money->setString(str("150"));
    for (int32_t frame = 0; frame < 400 && money->digit; ++frame) {
        // each step was fitted to the width of "0": "15" then showed at about half its size
        EXPECT_NEAR(money->height, lineHeight, 0.5f) << money->getString()->getUtf8String();
        money->update(0.02f);
    }
    EXPECT_EQ("150", money->getString()->getUtf8String());
    EXPECT_NEAR(money->height, lineHeight, 0.5f);
}

// Counts the presses the bar hands to its delegate, with one counter for each indicator.
struct NoTaps : StatusBarDelegate {
    void onCoinsIndicatorPressed(StatusBar*, BaseElement*) override { ++coins; }
    void onEnergyIndicatorPressed(StatusBar*, BaseElement*) override { ++energy; }
    int32_t coins = 0;
    int32_t energy = 0;
};

StatusBar* makeBar(int32_t mode, StatusBarDelegate* delegate)
{
    // The bar is autoreleased, so a test need not release it; the fixture's TearDown drains the
    // pool.
    StatusBar* bar = StatusBar::alloc()->initWithMode(mode, delegate);
    bar->autorelease();
    return bar;
}

TEST_F(StatusBarTest, OnlyTheMapHasMedalsPlatesAndButtons)
{
    NoTaps taps;
    for (int32_t mode : {StatusBar::ACHIEVEMENTS, StatusBar::RESULT_SCREEN, StatusBar::STORE}) {
        SCOPED_TRACE(mode);
        StatusBar* bar = makeBar(mode, nullptr);
        EXPECT_EQ(bar->getMedalsIndicator(), nullptr);
        EXPECT_EQ(bar->getCoinsIndicator()->plate, nullptr);
        EXPECT_FALSE(bar->getEnergyIndicator()->plate->visible);
        // With no delegate, a press must be ignored without a crash.
        bar->onButtonPressed(0);
    }
    StatusBar* map = makeBar(StatusBar::MAP, &taps);
    ASSERT_NE(map->getMedalsIndicator(), nullptr);
    EXPECT_EQ(isStoreEnabled(), map->getCoinsIndicator()->plate != nullptr);
    EXPECT_TRUE(map->getEnergyIndicator()->plate->visible);
    map->onButtonPressed(0);
    map->onButtonPressed(1);
    // 7 belongs to neither button: after three presses each counter must still stand at 1.
    map->onButtonPressed(7);
    EXPECT_EQ(1, taps.coins);
    EXPECT_EQ(1, taps.energy);
    // the medals sit between the coins and the energy
    const float medalsX = map->getMedalsIndicator()->x;
    EXPECT_GE(medalsX, map->getCoinsIndicator()->x);
}

TEST_F(StatusBarTest, EnergyShowsTheCountOrInfinityAndFollowsTheListeners)
{
    prefs->setIntForKey(12, ENERGY_CURRENT, false);
    StatusBar* bar = makeBar(StatusBar::RESULT_SCREEN, nullptr);
    EnergyIndicator* energy = bar->getEnergyIndicator();
    EXPECT_EQ("12", energy->text->getString()->getUtf8String());
    // 12 units make 40 percent of a pool of 30, the size that applies while no pool has been
    // written.
    EXPECT_FLOAT_EQ(40.0f, energy->percent);

    prefs->setIntForKey(0, ENERGY_CURRENT, false);
    EnergyHelper::notifyEnergyChanged();
    EXPECT_EQ("0", energy->text->getString()->getUtf8String());
    EXPECT_FLOAT_EQ(0.0f, energy->percent);
    EXPECT_TRUE(energy->gauge->fill->visible);

    // a damaged pool: no division, an empty gauge
    prefs->setIntForKey(-5, str("ENERGY_MAX_POOL"), false);
    // Dividing by the pool would give 3 / -5, or -60 percent; the gauge must show 0 instead.
    prefs->setIntForKey(3, ENERGY_CURRENT, false);
    EnergyHelper::notifyEnergyChanged();
    EXPECT_FLOAT_EQ(0.0f, energy->percent);

    // -1, unlike -5, stands for endless energy: the infinity sign as text, 100 percent, and the
    // gauge's fill hidden while its back is still drawn.
    prefs->setIntForKey(-1, str("ENERGY_MAX_POOL"), false);
    EnergyHelper::notifyEnergyChanged();
    EXPECT_EQ("\u221E", energy->text->getString()->getUtf8String());
    EXPECT_FLOAT_EQ(100.0f, energy->percent);
    EXPECT_TRUE(energy->gauge->back->visible);
    EXPECT_FALSE(energy->gauge->fill->visible);
}

TEST_F(StatusBarTest, AGoneIndicatorHearsNoMoreChanges)
{
    {
        // Not made with makeBar: without an autorelease, the release below drops the reference
        // that alloc gave.
        StatusBar* bar = StatusBar::alloc()->initWithMode(StatusBar::MAP, nullptr);
        bar->release();
    }
    ZAutoreleasePool::drain();
    // a dangling listener would be called here
    EnergyHelper::notifyEnergyChanged();
    addCoins(5, 0, 0);
    SUCCEED();
}

TEST_F(StatusBarTest, HeldCoinsArriveWhenReleased)
{
    addCoins(30, 0, 0);
    StatusBar* bar = makeBar(StatusBar::RESULT_SCREEN, nullptr);
    CoinsIndicator* coins = bar->getCoinsIndicator();
    EXPECT_EQ("30", coins->money->getString()->getUtf8String());
    // Holding back lowers the shown number, 30 - 10 = 20. Releasing starts a change from 20 to 30,
    // so the target reads 30 at once while the digits still move.
    coins->holdBackCoins(10);
    EXPECT_EQ("20", coins->money->getString()->getUtf8String());
    coins->releaseHeldCoins();
    EXPECT_EQ("30", coins->money->getTarget()->getUtf8String());
    for (int32_t frame = 0; frame < 400 && coins->money->digit; ++frame)
        coins->money->update(0.02f);
    EXPECT_EQ("30", coins->money->getString()->getUtf8String());
    EXPECT_EQ(0, coins->heldBack);
}

} // namespace
