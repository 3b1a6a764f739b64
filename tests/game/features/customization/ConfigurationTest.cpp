#include "game/features/customization/Configuration.h"
#include "game/shell/PreferenceValues.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace mok2::customization {
namespace {

using ConfigurationTest = ShellPreferencesTest;

TEST_F(ConfigurationTest, EachKindReadsItsOwnPreference)
{
    struct Case {
        const char* preference;
        int kind;
    };
    const Case cases[] = {{"PREFS_CHRISTMAS_HAT", ChristmasHat},
                          {"PREFS_EASTER_CONTENT", EasterContent},
                          {"PREFS_BACK_TO_SCHOOL_CONTENT", BackToSchoolContent}};
    const Configuration configuration;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        EXPECT_FALSE(configuration.isContentActive(c.kind));
        writePrefsBool(key(c.preference), true);
        EXPECT_TRUE(configuration.isContentActive(c.kind));
        int active = 0;
        for (const Case& any : cases)
            active += configuration.isContentActive(any.kind) ? 1 : 0;
        EXPECT_EQ(1, active) << "the other kinds stay off";
        writePrefsBool(key(c.preference), false);
    }
    EXPECT_FALSE(configuration.isContentActive(-1));
    EXPECT_FALSE(configuration.isContentActive(3));
}

} // namespace
} // namespace mok2::customization
