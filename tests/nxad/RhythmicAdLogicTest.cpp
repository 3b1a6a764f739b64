/*
 * Feeds game events one at a time to RhythmicAdLogic and checks the action it returns, the count
 * it leaves and the lines it logs. One FakeSettings object serves as both settings interfaces and
 * as the counter, so a test sets a field, calls handle and reads the outcome from the same object.
 * The show handlers note each action they run, which keeps what was run apart from what was
 * returned. A counted event raises the count before the search, so a test that wants slot 3 starts
 * from 2.
 */
#include "nxad/RhythmicAdLogic.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

using nxad::AdAction;
using nxad::AdEvent;
using nxad::RhythmicAdLogic;

namespace {

// Both settings interfaces and the counter in one object, as plain fields.
struct FakeSettings : nxad::ICommonAdLogicSettings, nxad::IRhythmicAdLogicSettings, nxad::ICounter {
    bool externalAdsEnabled() override { return external; }
    bool crossPromoAdsEnabled() override { return crossPromo; }
    bool enoughLevelsForExternalAds() override { return enoughExternal; }
    bool enoughLevelsForCrossPromo() override { return enoughCrossPromo; }
    nxad::ICounter* counter() override { return this; }
    int32_t videoFrequency() override { return v; }
    int32_t staticFrequency() override { return s; }
    int32_t crossPromoFrequency() override { return c; }
    int32_t value() override { return count; }
    void setValue(int32_t value) override { count = value; }

    bool external = true;
    bool crossPromo = true;
    bool enoughExternal = true;
    bool enoughCrossPromo = true;
    // With s = 3 and v = 3 each video is followed by three statics, one slot every third event, so
    // the pattern repeats after (3 + 1) * 3 = 12 events.
    int32_t s = 3;
    int32_t v = 3;
    int32_t c = 10;
    int32_t count = 0;
};

using Result = RhythmicAdLogic::HandleResult;

class RhythmicAdLogicTest : public testing::Test {
protected:
    // handlers of the product's three show actions, each performing and noting the count
    void registerShowHandlers()
    {
        for (const AdAction action : {AdAction::ShowStatic, AdAction::ShowVideo, AdAction::ShowCrossPromo}) {
            // The action is captured by value because the handler runs after the loop variable is
            // gone.
            logic.setHandler(action, [this, action] {
                performed.push_back(action);
                return Result::Performed;
            });
        }
    }

    // the messages of the logic's tag, each as its level letter and text
    std::vector<std::string> logicLines() const
    {
        std::vector<std::string> lines;
        for (const auto& m : log.messages) {
            if (m.tag == "RhythmicAdLogic") {
                lines.push_back(std::string(m.level == NX3::LogLevel::Trace ? "T " : "D ") + m.message);
            }
        }
        return lines;
    }

    // Declared before the logic, whose initializer passes it twice, once for each settings
    // interface.
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    RhythmicAdLogic logic {settings, settings};
    std::vector<AdAction> performed;
    RecordingLogObserver log;
};

// A count is a video slot when its remainder by 12 is 3, hence 3, 15 and 27; the other multiples
// of 3 are static slots. At 30 the two rhythms meet, and the cross promotion wins over the static
// ad.
TEST_F(RhythmicAdLogicTest, ThirtyWonLevelsFollowTheRhythm)
{
    registerShowHandlers();
    const std::map<int, AdAction> expected = {
        {3, AdAction::ShowVideo}, {6, AdAction::ShowStatic}, {9, AdAction::ShowStatic},
        {10, AdAction::ShowCrossPromo}, {12, AdAction::ShowStatic}, {15, AdAction::ShowVideo},
        {18, AdAction::ShowStatic}, {20, AdAction::ShowCrossPromo}, {21, AdAction::ShowStatic},
        {24, AdAction::ShowStatic}, {27, AdAction::ShowVideo}, {30, AdAction::ShowCrossPromo},
    };
    for (int event = 1; event <= 30; ++event) {
        SCOPED_TRACE(event);
        const auto it = expected.find(event);
        EXPECT_EQ(logic.handle(AdEvent::GameWon), it == expected.end() ? AdAction::None : it->second);
        EXPECT_EQ(settings->count, event);
    }
    EXPECT_EQ(performed.size(), expected.size());
}

TEST_F(RhythmicAdLogicTest, OneEventLogsItsSearch)
{
    registerShowHandlers();
    settings->count = 2;
    EXPECT_EQ(logic.handle(AdEvent::GameLost), AdAction::ShowVideo);
    // The event is number 3, so the next static slot is 3 events away and the next video, at 15,
    // is 12 away. The static restrictions are logged ahead of the question about the video, and
    // the search stops at the first handler that performs, so ShowStatic is not asked about.
    const std::vector<std::string> expected = {
        "D Game event: GameLost [#3].",
        "T Choosing action to perform...",
        "T Should I perform action 'ShowChallengeEndedScreen'?",
        "T Should I perform action 'ShowChallengeInviteScreen'?",
        "T  * Static ads restrictions:",
        "T      * appropriate event: 1 [need 3 more]",
        "T      * external ads are enabled: 1",
        "T      * enough levels passed: 1",
        "T Should I perform action 'ShowVideo'?",
        "T  * Video ads restrictions:",
        "T      * appropriate event: 1 [need 12 more]",
        "T      * external ads are enabled: 1",
        "T      * enough levels passed: 1",
        "D Action 'ShowVideo' was performed.",
    };
    EXPECT_EQ(logicLines(), expected);
}

TEST_F(RhythmicAdLogicTest, RefusedVideoLeavesTheSlotToStatic)
{
    registerShowHandlers();
    // Replaces the handler from registerShowHandlers. Count 3 is also a multiple of the static
    // frequency, so when the video declines, the search can go on to the static ad.
    logic.setHandler(AdAction::ShowVideo, [] { return Result::NotPerformed; });
    settings->count = 2;
    EXPECT_EQ(logic.handle(AdEvent::GameWon), AdAction::ShowStatic);
}

TEST_F(RhythmicAdLogicTest, ChallengeEndedHandlerIsTakenFirstOnEveryCountedEvent)
{
    registerShowHandlers();
    logic.setHandler(AdAction::ShowChallengeEndedScreen, [] { return Result::Performed; });
    for (int event = 1; event <= 12; ++event) {
        EXPECT_EQ(logic.handle(AdEvent::SkipLevel), AdAction::ShowChallengeEndedScreen);
    }
    EXPECT_TRUE(performed.empty());
}

TEST_F(RhythmicAdLogicTest, NewSessionAndNoneRunOnlyThePreload)
{
    std::vector<int32_t> preloadCounts;
    logic.setHandler(AdAction::PreloadAds, [&] {
        preloadCounts.push_back(settings->count);
        return Result::Performed;
    });
    // Any change to a count of 7 is visible: None must leave it alone and NewSession must clear
    // it.
    settings->count = 7;
    EXPECT_EQ(logic.handle(AdEvent::None), AdAction::None);
    EXPECT_EQ(settings->count, 7);
    EXPECT_EQ(logic.handle(AdEvent::NewSession), AdAction::None);
    EXPECT_EQ(settings->count, 0);
    // the preload ran before the reset
    EXPECT_EQ(preloadCounts, (std::vector<int32_t> {7, 7}));
    EXPECT_EQ(logicLines(), (std::vector<std::string> {"D New session started, resetting counters to zero."}));
}

struct GateCase {
    const char* name;
    bool external, crossPromo, enoughExternal, enoughCrossPromo;
};

const GateCase kClosedGates[] = {
    {"no kind of ad enabled", false, false, true, true},
    {"no level condition met", true, true, false, false},
};

TEST_F(RhythmicAdLogicTest, ClosedGateResetsTheCountAndPerformsNothing)
{
    registerShowHandlers();
    // Each case overwrites the fields of the shared object and not the pointer, because the logic
    // was built with that pointer and would not see a new object.
    for (const GateCase& gate : kClosedGates) {
        SCOPED_TRACE(gate.name);
        *settings = FakeSettings();
        settings->external = gate.external;
        settings->crossPromo = gate.crossPromo;
        settings->enoughExternal = gate.enoughExternal;
        settings->enoughCrossPromo = gate.enoughCrossPromo;
        // With the gate open the next count would be 6, a static slot, so a missing ad can only
        // come from the gate.
        settings->count = 5;
        // Leaves only the last case's lines for the comparison after the loop.
        log.messages.clear();
        EXPECT_EQ(logic.handle(AdEvent::GameWon), AdAction::None);
        EXPECT_EQ(settings->count, 0);
        EXPECT_EQ(logicLines().size(), 7u);
    }
    const std::vector<std::string> expected = {
        "T  * Global external ads restrictions:",
        "T      * ads are enabled: 1",
        "T      * enough levels passed: 0",
        "T  * Global crosspromo ads restrictions:",
        "T      * ads are enabled: 1",
        "T      * enough levels passed: 0",
        "T Ignoring game event - ads are disabled.",
    };
    EXPECT_EQ(logicLines(), expected);
    EXPECT_TRUE(performed.empty());
}

TEST_F(RhythmicAdLogicTest, StaticFrequencyZeroLeavesOnlyCrossPromotion)
{
    registerShowHandlers();
    // Zero takes away the video slots too, since their period is a multiple of the static
    // frequency; the cross promotion keeps its own rhythm of 10.
    settings->s = 0;
    for (int event = 1; event <= 30; ++event) {
        const AdAction action = logic.handle(AdEvent::GameRestarted);
        EXPECT_EQ(action, event % 10 == 0 ? AdAction::ShowCrossPromo : AdAction::None) << event;
    }
}

struct WideRhythmCase {
    const char* name;
    int32_t s, v, count;
    AdAction expected;
};

// frequencies whose video period (V + 1) * S does not fit 32 bits
const WideRhythmCase kWideRhythms[] = {
    {"period of exactly 2^32, first slot", 65536, 65535, 65536, AdAction::ShowVideo},
    {"period of exactly 2^32, second slot", 65536, 65535, 131072, AdAction::ShowStatic},
    {"largest frequencies, between slots", INT32_MAX, INT32_MAX, 5, AdAction::None},
    {"largest video frequency, first slot", 2, INT32_MAX, 2, AdAction::ShowVideo},
};

// With s = 65536 and v = 65535 the period is 65536 * 65536 = 2^32, which would wrap to 0 in 32
// bits and leave nothing to take a remainder by.
TEST_F(RhythmicAdLogicTest, WideFrequenciesKeepTheRhythmWithoutWrapping)
{
    registerShowHandlers();
    settings->c = INT32_MAX;
    for (const WideRhythmCase& c : kWideRhythms) {
        settings->s = c.s;
        settings->v = c.v;
        // The table gives the count after the event, and handle adds one before it looks.
        settings->count = c.count - 1;
        EXPECT_EQ(logic.handle(AdEvent::GameLost), c.expected) << c.name;
    }
}

TEST_F(RhythmicAdLogicTest, NoHandlersStillSearches)
{
    // The event becomes number 3, an open video slot, so the empty result comes from the lack of
    // handlers and not from the rhythm.
    settings->count = 2;
    EXPECT_EQ(logic.handle(AdEvent::GameWon), AdAction::None);
    EXPECT_EQ(logicLines().back(), "D No action was performed.");
}

TEST(AdEnumNames, PrintAsTheirNamesAndNothingOutside)
{
    NX3::StringFormatter<char> formatter;
    EXPECT_EQ(formatter.format("%1/%2", AdEvent::GameWon, AdAction::ShowChallengeEndedScreen),
        "GameWon/ShowChallengeEndedScreen");
    // Values without an enumerator format as empty text, so only the brackets remain.
    EXPECT_EQ(formatter.format("[%1%2]", static_cast<AdEvent>(6), static_cast<AdAction>(-1)), "[]");
}

} // namespace
