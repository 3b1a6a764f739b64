/*
 * Checks when a hint offer is due, how its daily count runs and what goes to analytics. The logic
 * listens on the shared event bus for as long as it lives, so the tests post events and read the
 * results from it. Losses and the shown count are kept in preferences and the time comes from the
 * fixture's clock, so a test can set each of them.
 */
#include "game/shell/EconomyEvents.h"
#include "game/economy/ExtraHintsLogic.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ExtraHintsLogicTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The clock is static and the lambda holds the fixture's address, so TearDown must clear
        // it. now is read at each call, which lets a test move to the next day while the logic
        // lives.
        ExtraHintsLogic::clock = [this] { return now; };
    }

    void TearDown() override
    {
        ExtraHintsLogic::clock = nullptr;
        ShellPreferencesTest::TearDown();
    }

    void setLosses(int32_t count) { writePrefsInt(ZString::createWithUtf8("PREFS_LOSE_SEQUENCE_COUNTER"), count); }

    ExtraHintsLogic::AnalyticsSender recorder()
    {
        return [this](ZString* name, int32_t type) { sent.push_back(name->getUtf8String() + " " + std::to_string(type)); };
    }

    // noon of a day, so a whole day later is the next local day in any time zone
    double now = 1700000000.0 - 1700000000 % 86400 + 43200.0;
    std::vector<std::string> sent;
};

struct OfferCase {
    const char* name = nullptr;
    // In order: the kind offered, 0 for none, the losses needed and the daily maximum. For {2, 3,
    // 8} with 7 losses and 7 shown, 7 is at least 3 and below 8, so kind 2 is offered.
    ExtraHintsRule rule;
    int32_t losses = 0;
    int32_t shownToday = 0;
    int32_t offer = 0;
};

const OfferCase kOfferCases[] = {
    {"no offer configured", {0, 5, 8}, 9, 0, 0},
    {"too few losses", {1, 5, 8}, 4, 0, 0},
    {"losses reached, free", {1, 5, 8}, 5, 0, 1},
    {"double offer", {2, 3, 8}, 7, 7, 2},
    {"video offer", {3, 5, 8}, 5, 0, 3},
    {"daily maximum reached", {1, 5, 2}, 6, 2, 0},
    {"no daily room at all", {3, 1, 0}, 6, 0, 0},
};

TEST_F(ExtraHintsLogicTest, OffersTheConfiguredKindWhenDue)
{
    for (const OfferCase& c : kOfferCases) {
        SCOPED_TRACE(c.name);
        setLosses(c.losses);
        // The count is stored in preferences and would carry over from the case before.
        writePrefsInt(ZString::createWithUtf8("PREFS_EXTRA_HINTS_SHOWN"), 0);
        ExtraHintsLogic logic(c.rule, recorder());
        for (int32_t i = 0; i < c.shownToday; ++i)
            NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
        EXPECT_EQ(c.shownToday, logic.getShownToday());
        EXPECT_EQ(c.offer, logic.getAvailableHint());
    }
}

TEST_F(ExtraHintsLogicTest, DailyCountStartsAgainAtMidnight)
{
    setLosses(5);
    ExtraHintsLogic logic({1, 5, 2}, recorder());
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    EXPECT_EQ(0, logic.getAvailableHint());

    now += 86400.0;
    EXPECT_EQ(0, logic.getShownToday());
    EXPECT_EQ(1, logic.getAvailableHint());
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    EXPECT_EQ(1, logic.getShownToday());
}

TEST_F(ExtraHintsLogicTest, TheDailyCountHoldsAtItsLimit)
{
    ExtraHintsLogic logic({1, 5, 2}, recorder());
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    // Written after one post, so that today is already the counted day. Adding one more would
    // overflow a signed 32-bit count.
    writePrefsInt(ZString::createWithUtf8("PREFS_EXTRA_HINTS_SHOWN"), INT32_MAX);
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    EXPECT_EQ(INT32_MAX, logic.getShownToday());
}

TEST_F(ExtraHintsLogicTest, ReportsThePopupEventsAndStopsWhenGone)
{
    {
        ExtraHintsLogic logic({3, 5, 8}, recorder());
        NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
        // The number reported is the rule's kind, 3, and not the 2 carried by the event.
        NX3::getEventBus()->post(Events::Game::ExtraHintsPopupPressed{2});
        NX3::getEventBus()->post(Events::Game::ExtraHintsHintGained{1, 1});
    }
    // The logic is destroyed at the end of the block, so this post adds no fourth entry.
    NX3::getEventBus()->post(Events::Game::ExtraHintsPopupShown{});
    const std::vector<std::string> expected = {"FREEHINT_POPUP_SHOWN 3", "FREEHINT_POPUP_PRESSED 3", "FREEHINT_HINT_GET 3"};
    EXPECT_EQ(expected, sent);
}

} // namespace
