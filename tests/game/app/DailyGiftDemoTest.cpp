#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// 08:00 UTC; the next run is a day later
constexpr int64_t kDailyGiftClock = 1781856000;
constexpr int64_t kDailyGiftDay = 86400;

/// The frames the committed script is shot at: the cells appearing, the gift waiting before the tap, the coins
/// flying after it, the count-up ended, and the menu after the gift closed.
constexpr int kGiftRevealFrame = 240;
constexpr int kGiftOpenFrame = 590;
constexpr int kGiftFlightFrame = 640;
constexpr int kGiftCountedFrame = 720;
constexpr int kGiftClosedFrame = 800;

/// The sample bundle's daily-gift fills: a cell's reward plate, the chest, the day's gift, the claim button, the
/// counter's plate and the falling reward's shine.
constexpr Rgb kGiftCellPlate{242, 148, 147};
constexpr Rgb kGiftCellBody{244, 158, 133};
constexpr Rgb kGiftShine{191, 161, 206};
constexpr Rgb kGiftChest{240, 198, 162};
constexpr Rgb kGiftChestLock{242, 194, 48};
/// The gifts of days 1 and 2.
constexpr Rgb kGiftMonsters[] = {{173, 231, 176}, {244, 226, 176}};
constexpr Rgb kGiftButton{180, 160, 200};
constexpr Rgb kGiftCounterPlate{157, 172, 194};
/// The plate each of days 1 to 4 writes its amount on, below its card: the day's in dark blue, the others dark brown.
constexpr Rgb kGiftAmountPlate{164, 169, 140};
constexpr Rgb kGiftDayAmount{3, 52, 96};
constexpr Rgb kGiftOtherAmount{52, 46, 36};

bool isGiftCellPlate(Rgb c)
{
    return near(c, kGiftCellPlate);
}
bool isGiftCellBody(Rgb c)
{
    return near(c, kGiftCellBody, 6);
}
bool isGiftShine(Rgb c)
{
    return near(c, kGiftShine, 6);
}
bool isGiftChest(Rgb c)
{
    return near(c, kGiftChest);
}
bool isGiftMonster(Rgb c)
{
    return near(c, kGiftMonsters[0]) || near(c, kGiftMonsters[1]);
}
bool isGiftButton(Rgb c)
{
    return near(c, kGiftButton, 20);
}
bool isGiftCounterPlate(Rgb c)
{
    return near(c, kGiftCounterPlate);
}
bool isGiftAmountPlate(Rgb c)
{
    return near(c, kGiftAmountPlate, 6);
}
bool isGiftAmountFigure(Rgb c)
{
    return near(c, kGiftDayAmount, 30) || near(c, kGiftOtherAmount, 30);
}
/// A taken day's mark on its card's top right corner: a green disc carrying a white check.
constexpr int kTakenMark[] = {140, 185, 200, 245};
bool isTakenMarkDisc(Rgb c)
{
    return near(c, {79, 168, 61}, 20);
}

/// The main menu's play button and the sky beside it, as the sample bundle paints them.
constexpr Rgb kMenuPlayButton{235, 170, 180};
constexpr Rgb kMenuSky{116, 192, 205};

bool isMenuPlayButton(Rgb c)
{
    return near(c, kMenuPlayButton);
}

/// The menu shows: its play button and its sky.
bool showsMenu(const Screenshot& shot)
{
    return shot.countInRect(240, 740, 400, 820, isMenuPlayButton) > 10000 && near(shot.at(20, 500), kMenuSky);
}

/// What an earlier run left in the caches folder: a new period's ticket and coins every day, `day2Coins` on the
/// second.
std::string dailyGiftConfiguration(const std::string& ticket, int day2Coins)
{
    const std::string coins = std::to_string(day2Coins);
    return "<response><config_id>daily-gift-demo</config_id>"
           "<gift_period periods_passed=\"1\" time_ticket=\"" + ticket + "\"/><parameters><daily_spin_ftp>"
           "<day num=\"0\"><gold min=\"120\" max=\"120\" probab=\"100\"/></day>"
           "<day num=\"1\"><gold min=\"" + coins + "\" max=\"" + coins + "\" probab=\"100\"/></day>"
           "<day num=\"2\"><gold min=\"300\" max=\"300\" probab=\"100\"/></day>"
           "<day num=\"3\"><gold min=\"400\" max=\"400\" probab=\"100\"/></day>"
           "</daily_spin_ftp></parameters></response>";
}

/// The committed daily-gift script through the real start-up path, once per day, over one data folder of a player
/// past the age gate and the intro.
class DailyGiftDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        seedHome(home(), "{}", [] { skipIntro(); });
        std::filesystem::create_directories(home() / "cache");
    }

    std::filesystem::path home() const { return folder / "home"; }

    /// One run at `clock` with `configuration` cached, shot into `folder`/`name`; returns its log.
    std::string runDay(const std::string& name, int64_t clock, const std::string& configuration)
    {
        std::ofstream(home() / "cache" / "servconfig.xml") << configuration;
        const std::filesystem::path shots = folder / name;
        std::filesystem::create_directories(shots);
        runProgramToFrames(home(), demoScriptPath("daily-gift"), "--clock " + std::to_string(clock),
                           {kGiftRevealFrame, kGiftOpenFrame, kGiftFlightFrame, kGiftCountedFrame, kGiftClosedFrame},
                           shots, shots / "run.log");
        return readLog(shots / "run.log");
    }

    /// The gift covers the menu from the start-up until 0.3 s after the count-up; its cells appear in day order, then
    /// the day's gift and the claim button; the tap flies the day's cell's reward to the counter.
    void expectGiftShown(const std::string& name, int day) const
    {
        // the day's cell, the first of the top row's three
        const int cellLeft = 40 + 205 * day;
        const std::filesystem::path shots = folder / name;
        const Screenshot reveal = shotOf(shots, kGiftRevealFrame);
        const Screenshot open = shotOf(shots, kGiftOpenFrame);
        const Screenshot flight = shotOf(shots, kGiftFlightFrame);
        const Screenshot counted = shotOf(shots, kGiftCountedFrame);
        const Screenshot closed = shotOf(shots, kGiftClosedFrame);
        ASSERT_TRUE(reveal.loaded() && open.loaded() && flight.loaded() && counted.loaded() && closed.loaded());
        EXPECT_FALSE(showsMenu(open)) << "the gift over the menu";
        EXPECT_GT(reveal.countInRect(40, 180, 190, 360, isGiftCellPlate), 2000) << "day 1's cell first";
        EXPECT_EQ(reveal.countInRect(350, 400, 530, 600, isGiftChest), 0) << "the chest not yet";
        EXPECT_EQ(reveal.countInRect(210, 610, 430, 830, isGiftMonster), 0) << "nor the gift";
        for (const auto& [left, top] : {std::pair {40, 180}, std::pair {245, 180}, std::pair {450, 180},
                                        std::pair {140, 410}})
            EXPECT_GT(open.countInRect(left, top, left + 150, top + 180, isGiftCellPlate), 2000) << left << "," << top;
        // each amount on its plate below its card, where the outer days' cards no longer cover it
        for (const auto& [centre, top] : {std::pair {115, 362}, std::pair {320, 362}, std::pair {525, 362},
                                          std::pair {215, 592}}) {
            EXPECT_GT(open.countInRect(centre - 55, top, centre + 55, top + 40, isGiftAmountPlate), 2000)
                << "the amount's plate at " << centre << "," << top;
            EXPECT_GT(open.countInRect(centre - 50, top + 4, centre + 50, top + 36, isGiftAmountFigure), 60)
                << "the amount at " << centre << "," << top;
        }
        EXPECT_TRUE(near(open.at(320, 480), open.at(296, 480), 6)) << "only the sky between days 4 and 5";
        EXPECT_GT(open.countInRect(350, 400, 530, 600, isGiftChest), 10000) << "the chest";
        EXPECT_GT(open.countInRect(350, 400, 530, 600, [](Rgb c) { return near(c, kGiftChestLock); }), 500)
            << "the chest's lock: a chest, not a bare card";
        EXPECT_GT(open.countInRect(210, 610, 430, 830, isGiftMonster), 10000) << "the day's gift";
        EXPECT_LT(open.countInRect(210, 610, 250, 650, isGiftMonster), 100) << "a wrapped box, not a block";
        EXPECT_GT(open.countInRect(220, 810, 420, 884, isGiftButton), 4000) << "the claim button";
        EXPECT_EQ(open.countInRect(220, 884, 420, 960, isGiftButton), 0) << "the claim button clear of the counter";
        EXPECT_GT(open.countInRect(250, 880, 640, 960, isGiftCounterPlate), 2000) << "the coin counter";
        EXPECT_GT(open.countInRect(250, 880, 640, 960, isLight), 20) << "the counter's figure";
        EXPECT_GT(open.countInRect(cellLeft, 180, cellLeft + 150, 360, isGiftCellBody), 3000) << "the day's cell";
        EXPECT_LT(flight.countInRect(cellLeft, 180, cellLeft + 150, 360, isGiftCellBody), 300) << "taken";
        // a few edge pixels of the pictures blend to the shine's colour; the flying reward brings thousands
        EXPECT_LT(open.countInRect(0, 0, 640, 960, isGiftShine), 100) << "no reward before the tap";
        EXPECT_GT(flight.countInRect(0, 360, 640, 880, isGiftShine), 2000) << "the reward flying down to the counter";
        EXPECT_EQ(counted.countInRect(0, 0, 640, 960, isGiftShine), 0) << "landed";
        EXPECT_FALSE(showsMenu(counted)) << "the gift still open as the count ends";
        EXPECT_TRUE(showsMenu(closed)) << "the menu once the gift closed";
    }

    /// The free coins the stored wallet holds (the bundle id's counter in the user defaults).
    int64_t storedCoins() const
    {
        const NX3::PropertyStore disk((home() / "data" / "userdefaults.nxps").string());
        return disk.get("org.nxkit.mok2.coins_free").int64Value();
    }
};

} // namespace

TEST_F(DailyGiftDemoTest, TheMenuOpensTheGiftOnceAPeriodAndPaysTheStoredDays)
{
    const int64_t before = storedCoins();
    {
        SCOPED_TRACE("day 1: the first period's ticket opens the gift, whose tap pays the first day's 120 coins");
        const std::string log = runDay("day1", kDailyGiftClock, dailyGiftConfiguration("T1", 200));
        EXPECT_EQ(countOf(log, "Got precached config"), 1u) << log;
        expectGiftShown("day1", 0);
        const auto [left, top, right, bottom] = kTakenMark;
        EXPECT_EQ(shotOf(folder / "day1", kGiftOpenFrame).countInRect(left, top, right, bottom, isTakenMarkDisc), 0)
            << "no day taken yet";
        EXPECT_EQ(storedCoins(), before + 120);
    }
    {
        SCOPED_TRACE("day 2: a new ticket opens the second day with the rewards stored on day 1, not today's");
        runDay("day2", kDailyGiftClock + kDailyGiftDay, dailyGiftConfiguration("T2", 999));
        expectGiftShown("day2", 1);
        const Screenshot open = shotOf(folder / "day2", kGiftOpenFrame);
        const auto [left, top, right, bottom] = kTakenMark;
        EXPECT_GT(open.countInRect(left, top, right, bottom, isTakenMarkDisc), 900) << "day 1 marked taken, the whole mark in sight";
        EXPECT_GT(open.countInRect(left, top, right, bottom, isLight), 30) << "by a check";
        EXPECT_EQ(storedCoins(), before + 120 + 200);
    }
    {
        SCOPED_TRACE("the same ticket again: no gift");
        runDay("again", kDailyGiftClock + 2 * kDailyGiftDay, dailyGiftConfiguration("T2", 999));
        const Screenshot menu = shotOf(folder / "again", kGiftOpenFrame);
        ASSERT_TRUE(menu.loaded());
        EXPECT_TRUE(showsMenu(menu)) << "the menu at once, no gift over it";
        EXPECT_EQ(storedCoins(), before + 120 + 200);
    }
}

namespace {

constexpr int kSpinMapFrame = 440;
constexpr int kSpinOpenedFrame = 520;
// the wheel settled after the aperture opened
constexpr int kSpinWheelFrame = 600;

/// The spin button's round face and its white pictogram, and the badge's red, as the sample bundle paints them; the
/// button stands at the map's bottom right, its countdown along its lower edge.
constexpr Rgb kSpinButtonFace{242, 163, 58};
constexpr Rgb kSpinButtonIcon{255, 255, 255};
constexpr Rgb kSpinBadge{216, 67, 58};

bool isSpinButtonFace(Rgb c)
{
    return near(c, kSpinButtonFace);
}
bool isSpinBadge(Rgb c)
{
    return near(c, kSpinBadge);
}
int spinButtonFace(const Screenshot& shot)
{
    return shot.countInRect(430, 860, 530, 960, isSpinButtonFace);
}
/// The wheel's orange rim, its countdown board's purple plate and the green spin button, as the sample art paints
/// them.
bool isWheelRim(Rgb c)
{
    return near(c, Rgb{232, 162, 60});
}
bool isWheelBoard(Rgb c)
{
    return near(c, Rgb{90, 58, 140});
}
bool isWheelSpinButton(Rgb c)
{
    return near(c, Rgb{38, 125, 48});
}
int spinCountdown(const Screenshot& shot)
{
    return shot.countInRect(440, 930, 520, 955, isLight);
}

/// The committed spin-button script through the real start-up path over a player who won pack 0's twelfth level
/// and opened the wheel before; `nextSpin` (seconds after the clock) is the stored next-spin time, 0 for none.
class SpinButtonDemoTest : public DemoRunTest {
protected:
    void runMap(const std::string& name, int64_t nextSpin)
    {
        const std::filesystem::path home = folder / name / "home";
        seedHome(home, "{}", [nextSpin] {
            skipIntro();
            // the map opens at the first gate; at the twelfth level, the sample map's last, it would open on the
            // coming-soon sign
            winFirstLevels(6);
            setLevelCompleted(0, 11, true);
            writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true);
            if (nextSpin > 0)
                Preferences::instance->setLongLongForKey(
                    kDailyGiftClock + nextSpin, ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), false);
        });
        runProgramToFrames(home, demoScriptPath("spin-button"), "--clock " + std::to_string(kDailyGiftClock),
                           {kSpinMapFrame, kSpinOpenedFrame, kSpinWheelFrame}, folder / name,
                           folder / name / "run.log");
    }

    /// The tap on the button left the map for the wheel: its rim, and either the countdown board (locked) or the
    /// spin button (the Ready and NoVideo looks).
    void expectWheelOpened(const std::string& name, bool locked) const
    {
        const Screenshot opened = shotOf(folder / name, kSpinOpenedFrame);
        ASSERT_TRUE(opened.loaded());
        EXPECT_LT(spinButtonFace(opened), 100) << "the map and its button left";
        const Screenshot wheel = shotOf(folder / name, kSpinWheelFrame);
        ASSERT_TRUE(wheel.loaded());
        EXPECT_GT(wheel.countInRect(100, 260, 540, 700, isWheelRim), 20000) << "the wheel's rim";
        EXPECT_EQ(wheel.countInRect(170, 135, 470, 225, isWheelBoard) > 5000, locked) << "the countdown board";
        EXPECT_EQ(wheel.countInRect(220, 860, 420, 950, isWheelSpinButton) > 5000, !locked) << "the spin button";
    }
};

} // namespace

TEST_F(SpinButtonDemoTest, TheMapsSpinButtonShowsItsStateAndOpensTheWheel)
{
    {
        SCOPED_TRACE("no stored lock and no video headless: the NoVideo look, the icon without badge or countdown");
        runMap("free", 0);
        const Screenshot map = shotOf(folder / "free", kSpinMapFrame);
        ASSERT_TRUE(map.loaded());
        EXPECT_GT(spinButtonFace(map), 5000);
        EXPECT_TRUE(near(map.at(480, 910), kSpinButtonIcon)) << map.at(480, 910);
        EXPECT_EQ(map.countInRect(400, 820, 560, 960, isSpinBadge), 0) << "no badge without a video";
        EXPECT_LT(spinCountdown(map), 5) << "no countdown";
        expectWheelOpened("free", false);
    }
    {
        SCOPED_TRACE("the next spin stored 1 h 02 min ahead: the countdown on the button");
        runMap("locked", 3720);
        const Screenshot map = shotOf(folder / "locked", kSpinMapFrame);
        ASSERT_TRUE(map.loaded());
        EXPECT_GT(spinButtonFace(map), 5000);
        EXPECT_GT(spinCountdown(map), 30) << "the countdown's text";
        expectWheelOpened("locked", true);
    }
}
