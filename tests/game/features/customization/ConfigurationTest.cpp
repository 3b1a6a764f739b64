/*
 * Checks the seasonal content switches from both ends: a preference written directly, and a
 * document parsed by Configuration. parse() stores its result in the preferences and the static
 * isContentActive() reads it from there, so the query needs no Configuration object.
 */
#include "game/features/customization/Configuration.h"
#include "game/shell/PreferenceValues.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

namespace mok2::customization {
namespace {

using ConfigurationTest = OnlineTest;

TEST_F(ConfigurationTest, EachKindReadsItsOwnPreference)
{
    struct Case {
        const char* preference;
        int kind;
    };
    const Case cases[] = {{"PREFS_CHRISTMAS_HAT", ChristmasHat},
                          {"PREFS_EASTER_CONTENT", EasterContent},
                          {"PREFS_BACK_TO_SCHOOL_CONTENT", BackToSchoolContent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        EXPECT_FALSE(Configuration::isContentActive(c.kind));
        writePrefsBool(key(c.preference), true);
        EXPECT_TRUE(Configuration::isContentActive(c.kind));
        // Counting the active kinds shows that one preference does not switch on a second kind, as
        // a mixed-up key would.
        int active = 0;
        for (const Case& any : cases)
            active += Configuration::isContentActive(any.kind) ? 1 : 0;
        EXPECT_EQ(1, active) << "the other kinds stay off";
        // Switched off again, so that the next round starts with no kind active.
        writePrefsBool(key(c.preference), false);
    }
    // -1 and 3 stand for none of the kinds, and the query answers false for them.
    EXPECT_FALSE(Configuration::isContentActive(-1));
    EXPECT_FALSE(Configuration::isContentActive(3));
}

// Each kind is on only with active="true" on its node, found anywhere in the document; a document without a node
// switches that kind off.
TEST_F(ConfigurationTest, TheSwitchesFollowEachParsedDocument)
{
    struct Case {
        const char* name;
        const char* document;
        bool christmas;
        bool easter;
        bool backToSchool;
    };
    // Only the exact text "true" switches a kind on; "yes" and "TRUE" do not. In the last case the
    // earlier node says "false", so the nested "true" after it has no effect.
    const Case cases[] = {
        {"all three on", R"(<response><christmas_hat active="true"/><easter_content active="true"/>
            <back_to_school_content active="true"/></response>)", true, true, true},
        {"a nested node counts", R"(<response><parameters><x><easter_content active="true"/></x></parameters>
            </response>)", false, true, false},
        {"no attribute, another value, another case", R"(<response><christmas_hat/><easter_content active="yes"/>
            <back_to_school_content active="TRUE"/></response>)", false, false, false},
        {"the first node decides", R"(<response><christmas_hat active="false"/><a><christmas_hat active="true"/>
            </a></response>)", false, false, false},
    };
    Configuration configuration;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with all three switches on. A result of false therefore proves that the
        // second document turned the kind off, and not merely that it was never on.
        configuration.parse(document(R"(<response><christmas_hat active="true"/><easter_content active="true"/>
            <back_to_school_content active="true"/></response>)"));
        configuration.parse(document(c.document));
        EXPECT_EQ(Configuration::isContentActive(ChristmasHat), c.christmas);
        EXPECT_EQ(Configuration::isContentActive(EasterContent), c.easter);
        EXPECT_EQ(Configuration::isContentActive(BackToSchoolContent), c.backToSchool);
    }
}

} // namespace
} // namespace mok2::customization
