/*
 * Checks how `AnalyticsManager` routes events, parameters, user properties and user ids to
 * consumers by category. Each row of the table acts on a new `Bench`, whose four recording
 * consumers write into one shared list; the test then compares that list, the number of provider
 * calls and the captured log with the row. A second test covers the category masks themselves.
 */
#include "game/analytics/AnalyticsManager.h"

#include "tests/core/RecordingLogObserver.h"
#include "tests/game/analytics/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const NX3::AnalyticsCategory kSponsorship = NX3::AnalyticsCategory::named("Sponsorship");
const NX3::AnalyticsCategory kNone = NX3::AnalyticsCategory::named("None");
const NX3::AnalyticsCategory kDefault = NX3::defaultAnalyticsCategory;

/// A manager with consumers "A" (default), "S" (Sponsorship), "B" (default) and
/// "Z" (category 0), in that order, and a counted provider once `useProvider` is called.
struct Bench {
    // `calls` is already built when this body runs, although it is declared after `manager`. All
    // four consumers get the same vector, so the expected lists also pin the order A, S, B in
    // which the manager visits them.
    Bench()
    {
        manager.addConsumer(std::make_shared<RecordingConsumer>("A", calls), kDefault);
        manager.addConsumer(std::make_shared<RecordingConsumer>("S", calls), kSponsorship);
        manager.addConsumer(std::make_shared<RecordingConsumer>("B", calls), kDefault);
        manager.addConsumer(std::make_shared<RecordingConsumer>("Z", calls), NX3::AnalyticsCategory{0});
    }

    void useProvider(NX3::CategorizedParameters values)
    {
        // The lambda holds `this` to count, so the bench must stay where it is while the manager
        // can still ask. `values` is kept as a copy and handed out anew at each call.
        manager.setUserPropertiesProvider([this, values] {
            ++providerCalls;
            return values;
        });
    }

    NX3::AnalyticsManager manager;
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    int providerCalls = 0;
};

NX3::AnalyticsEvent event(const std::string& name)
{
    NX3::AnalyticsEvent e;
    e.name = name;
    return e;
}

struct ManagerCase {
    const char* name;
    std::function<void(Bench&)> act;
    // One line per delivery: consumer, event name, parameters, then user properties, the last two
    // as JSON. A user id gives `A user player-7`.
    std::vector<std::string> calls;
    int providerCalls;
    const char* errorLine; ///< empty when none is expected
};

const ManagerCase kManagerCases[] = {
    {"a category nobody has reaches nobody and asks no provider",
        [](Bench& b) {
            // The provider is installed to show that it is not asked: its count stays 0 when no
            // consumer matches.
            b.useProvider({{"p", {kDefault, NX3::Any("x")}}});
            b.manager.logEvent("LAUNCH_FIRST_TIME", kNone);
        },
        {}, 0, ""},
    {"two consumers of one category each get fresh properties",
        [](Bench& b) {
            // The provider is asked once per receiving consumer and not once per event, hence the
            // count of 2.
            b.useProvider({{"p", {NX3::allAnalyticsCategories, NX3::Any(1LL)}}});
            b.manager.logEvent("LAUNCH_FIRST_TIME", kDefault);
        },
        {R"(A LAUNCH_FIRST_TIME {} {"p":1})", R"(B LAUNCH_FIRST_TIME {} {"p":1})"}, 2, ""},
    {"a parameter reaches only the consumers its category matches",
        [](Bench& b) {
            NX3::AnalyticsEvent e = event("SPONSOR_SHOWN");
            e.setParameter("place", NX3::Any("map"), kSponsorship);
            e.setParameter("bannerId", NX3::Any("b7"), NX3::allAnalyticsCategories);
            b.manager.logEvent(e, NX3::allAnalyticsCategories);
        },
        {R"(A SPONSOR_SHOWN {"bannerId":"b7"} {})", R"(S SPONSOR_SHOWN {"bannerId":"b7","place":"map"} {})",
            R"(B SPONSOR_SHOWN {"bannerId":"b7"} {})"},
        0, ""},
    {"a stored value wins over the event's own parameter",
        [](Bench& b) {
            b.manager.setStoredParameter("level", NX3::Any("1-3"));
            NX3::AnalyticsEvent e = event("GAME_LEVEL_STARTED");
            e.setParameter("level", NX3::Any("9-9"), kSponsorship);
            // The event names the stored parameter and who may see it; the manager supplies the
            // value 1-3, which replaces 9-9.
            e.storedParameters["level"] = kSponsorship;
            b.manager.logEvent(e, kSponsorship);
        },
        {R"(S GAME_LEVEL_STARTED {"level":"1-3"} {})"}, 0, ""},
    {"a missing stored value is logged once per consumer that may see it",
        [](Bench& b) {
            NX3::AnalyticsEvent e = event("GAME_LEVEL_COMPLETED");
            e.setParameter("stars", NX3::Any(3LL), kDefault);
            // Three consumers get the event, but `pack` is meant for S, so the error is logged
            // once, and S still receives the event without it.
            e.storedParameters["pack"] = kSponsorship;
            b.manager.logEvent(e, NX3::allAnalyticsCategories);
        },
        {R"(A GAME_LEVEL_COMPLETED {"stars":3} {})", R"(S GAME_LEVEL_COMPLETED {} {})",
            R"(B GAME_LEVEL_COMPLETED {"stars":3} {})"},
        0,
        "Trying to attach stored analytics parameter \"pack\" that doesn't exist"},
    {"the later property entry wins and the provider beats both",
        [](Bench& b) {
            b.manager.addUserProperty("coins", NX3::Any(1LL), kDefault);
            b.manager.addUserProperty("coins", NX3::Any(2LL), NX3::allAnalyticsCategories);
            b.manager.addUserProperty("days", NX3::Any(4LL), kDefault);
            b.manager.addUserProperty("days", NX3::Any(5LL), kDefault);
            // `coins` goes from 1 to 2 by the later entry and to 3 by the provider; `days` has no
            // provider value and ends at 5. `hidden` belongs to Sponsorship and is dropped for A
            // and B.
            b.useProvider({{"coins", {kDefault, NX3::Any(3LL)}}, {"hidden", {kSponsorship, NX3::Any(true)}}});
            b.manager.logEvent("COINS_EARNED", kDefault);
        },
        {R"(A COINS_EARNED {} {"coins":3,"days":5})", R"(B COINS_EARNED {} {"coins":3,"days":5})"}, 2, ""},
    {"an all-categories property reaches every non-zero consumer",
        [](Bench& b) {
            b.manager.addUserProperty("uuid", NX3::Any("u-1"), NX3::allAnalyticsCategories);
            b.manager.logEvent("ANY", NX3::allAnalyticsCategories);
        },
        {R"(A ANY {} {"uuid":"u-1"})", R"(S ANY {} {"uuid":"u-1"})", R"(B ANY {} {"uuid":"u-1"})"}, 0, ""},
    {"setUserId goes by category",
        [](Bench& b) { b.manager.setUserId("player-7", kDefault); },
        {"A user player-7", "B user player-7"}, 0, ""},
};

} // namespace

TEST(AnalyticsManager, RoutesByCategoryWithPropertiesAndStoredParameters)
{
    for (const ManagerCase& c : kManagerCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        Bench bench;
        c.act(bench);
        EXPECT_EQ(*bench.calls, c.calls);
        EXPECT_EQ(bench.providerCalls, c.providerCalls);
        if (c.errorLine[0] != '\0') {
            // Guards the index below; a failure here leaves the test function, so the later rows
            // do not run.
            ASSERT_EQ(log.messages.size(), 1u);
            EXPECT_EQ(log.messages[0].level, NX3::LogLevel::Error);
            EXPECT_EQ(log.messages[0].tag, "Analytics");
            EXPECT_EQ(log.messages[0].message, c.errorLine);
        } else {
            // A row without an error line accepts no log message of any level.
            EXPECT_TRUE(log.messages.empty());
        }
    }
}

TEST(AnalyticsManager, CategoriesComeFromTheFlagRegistry)
{
    EXPECT_EQ(NX3::defaultAnalyticsCategory.mask, 1u);
    EXPECT_EQ(NX3::AnalyticsCategory::named("Sponsorship"), kSponsorship);
    EXPECT_NE(kSponsorship.mask, kNone.mask);
    // Mask 0 does not match even the mask of all categories, which is why consumer Z gets nothing
    // in the table above.
    EXPECT_FALSE(NX3::AnalyticsCategory{0}.matches(NX3::allAnalyticsCategories));
}
