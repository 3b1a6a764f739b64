/*
 * Checks the names, held types and values of the user properties that the supervisor builds, with
 * time zone and clock under the test's control. A test stores preferences or counters, moves now
 * when it needs another day, and reads the result through described(), which turns each property
 * into text such as "int 36" so that type and value are compared at once. The last test goes
 * through setup() and logEvent() instead and looks at what a consumer receives.
 */
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"
#include "tests/game/analytics/SupervisorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

namespace {

// 12:00 UTC on 5 February 2021
constexpr double kFifthOfFebruary2021 = 1612526400.0;
// In UTC no day is longer or shorter than this, so adding it moves the date by exactly one and
// keeps the time of day.
constexpr double kDay = 86400.0;

/// User properties in UTC with a wall clock the test moves.
class AnalyticsUserPropertiesTest : public SupervisorTest {
protected:
    void SetUp() override
    {
        // The zone is set before the base SetUp runs, so local time conversions there and later
        // already use UTC; tzset() makes the C library reread TZ.
        setenv("TZ", "UTC", 1);
        tzset();
        SupervisorTest::SetUp();
        // The lambda reads the member at each call, so a test moves time just by changing now.
        supervisor->clock = [this] { return now; };
    }

    /// Each property's held type and value, as one text.
    std::map<std::string, std::string> described()
    {
        std::map<std::string, std::string> result;
        for (const auto& [name, entry] : supervisor->userProperties()) {
            EXPECT_EQ(entry.first, NX3::allAnalyticsCategories) << name;
            // get<T>() yields a null pointer unless the value holds that very type, so an int 1
            // can never pass as "bool true", and a type not tried here shows up as "other".
            const NX3::Any& value = entry.second;
            if (const std::string* text = value.get<std::string>())
                result[name] = "text " + *text;
            else if (const bool* flag = value.get<bool>())
                result[name] = *flag ? "bool true" : "bool false";
            else if (const long long* number = value.get<long long>())
                result[name] = "int " + std::to_string(*number);
            else
                result[name] = "other";
        }
        return result;
    }

    // Ten days after the launch date used below, so a count of elapsed days would differ from the
    // 0 expected for days_after_install.
    double now = kFifthOfFebruary2021 + 10 * kDay;
};

TEST_F(AnalyticsUserPropertiesTest, FortyOneEntriesWithTheirTypes)
{
    // Gives the cohort values below: 5 February is day 31 + 5 = 36 of the year, and the text form
    // puts the day before the month.
    prefs->setDoubleForKey(kFifthOfFebruary2021 + 0.75, PREFS_FIRST_LAUNCH_DATE, false);
    prefs->setFloatForKey(4.5f, PREFS_MONEY_SPENT, false);
    // The value under this key is expected as number_of_hard_purchases. The two counts differ (3
    // and 1) so that swapped keys would be noticed.
    prefs->setIntForKey(3, NUMBER_OF_SOFT_PURCHASES, false);
    prefs->setIntForKey(1, NUMBER_OF_PURCHASES, false);
    supervisor->levelsStartedTotal.set(12);
    mok2::analytics::AnalyticsSources& sources = mok2::analytics::analyticsSources();
    sources.appVersion = [] { return std::string("2.4.1"); };
    // Larger than 32 bits can hold, so a narrowing anywhere on the way would change the reported
    // number.
    sources.totalTimeActive = [] { return int64_t(5000000000); };
    sources.configNumber = [] { return std::string("cfg-9"); };

    const std::map<std::string, std::string> properties = described();
    EXPECT_EQ(properties.size(), 41u);
    const std::map<std::string, std::string> expected = {
        {"app", "text Mokkalin 2"},
        {"app_version", "text 2.4.1"},
        {"cohort_day", "text 05/02/2021"},
        {"cohort_day_number", "int 36"},
        {"cohort_year_number", "int 2021"},
        {"media_source", "text organic"},
        {"campaign", "text "},
        {"idfa_permission", "bool false"},
        {"config_number", "text cfg-9"},
        {"platform", "text ios"},
        {"money_spent", "text 4.50"},
        {"number_of_purchases", "int 1"},
        {"number_of_hard_purchases", "int 3"},
        {"total_time_active", "int 5000000000"},
        {"games_started", "int 12"},
        {"days_after_install", "int 0"},
        {"device_type", "text mobile"},
        {"push_enabled", "bool false"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(properties.count(name) ? properties.at(name) : "missing", value) << name;
    // These and the names in the next two loops are checked for type only. Together with the 18
    // exact entries they make 18 + 2 + 19 + 2 = 41, so a new property needs the count and one of
    // the lists changed.
    for (const char* name : {"ads_off", "offline"})
        EXPECT_EQ(properties.at(name).substr(0, 4), "bool") << name;
    for (const char* name : {"session", "coppa_age", "video_ads_watched", "total_hard_spent", "total_hard_got",
             "free_hard_got", "paid_hard_got", "current_free_hard", "current_paid_hard", "cartoons_watched",
             "hints_used", "hints_bought", "powerups_bought", "powerups_used", "energy", "levels_completed",
             "medals_collected", "general_gates_unlocked", "additional_gates_unlocked"})
        EXPECT_EQ(properties.at(name).substr(0, 3), "int") << name;
    for (const char* name : {"start_version", "uuid"})
        EXPECT_EQ(properties.at(name).substr(0, 4), "text") << name;
}

TEST_F(AnalyticsUserPropertiesTest, PlayedDaysRiseOncePerNewDay)
{
    EXPECT_EQ(described().at("days_after_install"), "int 0");
    now += 3600;
    EXPECT_EQ(described().at("days_after_install"), "int 0");
    now += kDay;
    EXPECT_EQ(described().at("days_after_install"), "int 1");
    EXPECT_EQ(described().at("days_after_install"), "int 1");
    // Three days pass without a read, yet the count rises by one, from 1 to 2: it counts the days
    // on which the properties were read, not the days gone by.
    now += 3 * kDay;
    EXPECT_EQ(described().at("days_after_install"), "int 2");
}

TEST_F(AnalyticsUserPropertiesTest, MediaSourceIsOrganicUnlessStored)
{
    prefs->setStringForKey(ZString::createWithUtf8(""), PREFS_MEDIA_SOURCE, false);
    EXPECT_EQ(described().at("media_source"), "text organic");
    // Stored after a first read, so the source must be looked up again each time and not kept from
    // the earlier call.
    prefs->setStringForKey(ZString::createWithUtf8("from_featured_iap"), PREFS_MEDIA_SOURCE, false);
    EXPECT_EQ(described().at("media_source"), "text from_featured_iap");
}

TEST_F(AnalyticsUserPropertiesTest, UnusableFirstLaunchDateReadsAsTimeZero)
{
    // Far outside the range of any integer time type; converting such a double directly is
    // undefined in C++, so the range has to be tested before the cast.
    prefs->setDoubleForKey(1e300, PREFS_FIRST_LAUNCH_DATE, false);
    EXPECT_EQ(described().at("cohort_day"), "text 01/01/1970");
}

TEST_F(AnalyticsUserPropertiesTest, ProviderInstalledBySetupReachesEveryConsumer)
{
    supervisor->setup();
    NX3::AnalyticsEvent event;
    event.name = "PING";
    analytics->logEvent(event, NX3::defaultAnalyticsCategory);
    ASSERT_EQ(calls->size(), 1u);
    // The search text relies on describe() writing compact JSON, with no space after the colon.
    EXPECT_NE(calls->front().find("\"app\":\"Mokkalin 2\""), std::string::npos);
}

} // namespace
