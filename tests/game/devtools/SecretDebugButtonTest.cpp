/*
 * Checks when the secret button's opener becomes visible and opens the debug element. That takes
 * either the debug switch alone, or a server configuration with the tacos element together with a
 * completed tap sequence, in whichever order the two arrive. Tests feed these inputs through
 * configure(), useSequence() and tapTypes(), then judge the result by the recorded log lines, the
 * opener's colour and the elements added to the screen. The inputs live in process-wide state, so
 * the fixture resets them both before and after a test.
 */
#include "game/devtools/sections/SecretDebugButton.h"

#include "game/devtools/sections/SecretDebugElement.h"
#include "game/devtools/sections/SecretDebugServerConfig.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/FeatureSwitches.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/game/devtools/MenuStage.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

const RGBAColor kPink{1.0f, 0.0f, 0.5f, 0.3f};

/// Developer mode's inputs from a clean start: switch off, locked, no configuration, the
/// built-in sequence; the button log lines recorded; a screen shown under a root view.
// a developer build cannot turn its debug switch off
constexpr char kSwitchStaysOn[] = "the debug switch is on for good in a developer build";

class SecretDebugButtonTest : public MenuScreenTest, private NX3::ILogMessagesObserver {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        setDebugEnabledForTesting(false);
        SecretDebugButton::resetForTesting();
        // A null root clears whatever configuration an earlier test left behind.
        SecretDebugServerConfig::instance().parse(nullptr);
        applyBuildSettings(BuildSettings{});
        // the holders keep the one count new gives
        root.reset(new View());
        screen.reset(new View());
        root->init();
        screen->init();
        root->addChildView(screen.get());
        root->activateChildView(screen.get());
        // Leads the opener to the shown screen, where the debug element is added. The hook
        // captures the fixture, so TearDown() must clear it.
        WidgetHooks::rootView = [this] { return root.get(); };
        // Registered last, so that anything the resets above may log stays out of lines, which the
        // tests compare as a whole.
        NX3::Log::instance().addObserver(this);
    }
    void TearDown() override
    {
        // The log outlives the fixture and would otherwise go on calling a destroyed observer.
        NX3::Log::instance().removeObserver(this);
        WidgetHooks::rootView = nullptr;
        setDebugEnabledForTesting(false);
        SecretDebugButton::resetForTesting();
        SecretDebugServerConfig::instance().parse(nullptr);
        applyBuildSettings(BuildSettings{});
        closeSampleBundle(manager);
        MenuScreenTest::TearDown();
    }
    void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
    {
        // Other tags are left out because the tests compare the complete list of lines.
        if (tag == "SecretDebugButton" || tag == "SecretDebugServerConfig")
            lines.push_back(message);
    }

    // Replaces the server configuration with the one in the XML text. A failed assertion leaves
    // just this function, so after bad XML the test goes on with the configuration it had.
    static void configure(const char* xml)
    {
        auto* document = new XMLDocument();
        document->init();
        document->autorelease();
        ASSERT_TRUE(document->parseData(ZData::createWithBytes(xml, static_cast<int32_t>(strlen(xml)))));
        SecretDebugServerConfig::instance().parse(document->root);
    }
    // Starts from default settings, so a setting that the JSON doesn't name goes back to its
    // default.
    static void useSequence(const char* json)
    {
        BuildSettings settings;
        ASSERT_TRUE(parseBuildSettings(json, settings));
        applyBuildSettings(settings);
    }
    /// Taps the buttons of the types in turn.
    static void tapTypes(const std::vector<int32_t>& types)
    {
        // Each tap goes to a new button, which works because the progress is shared by the buttons
        // and not kept in one of them.
        for (int32_t type : types)
            SecretDebugButton::createWithType(type)->onClick();
    }
    int32_t debugElementsShown() const
    {
        int32_t count = 0;
        // Looks at the screen's direct children; the comparison adds 1 for a debug element and 0
        // for anything else.
        for (int32_t i = 0; i < screen->childrenCount(); ++i)
            count += dynamic_cast<SecretDebugElement*>(screen->getChild(i)) != nullptr;
        return count;
    }
    static bool isPink(SecretDebugButton* button)
    {
        // The colour follows the state at an update, so a step of zero seconds brings it up to
        // date before it is read.
        button->update(0.0f);
        return button->rectColor.r == kPink.r && button->rectColor.a == kPink.a;
    }

    ResourceMgr* manager = nullptr;
    utility::shared<View> root;
    utility::shared<View> screen;
    Lines lines;
};

} // namespace

TEST_F(SecretDebugButtonTest, TheBuiltInSequenceUnlocksOnceTheConfigurationHasTacos)
{
    if (isDebugEnabled())
        GTEST_SKIP() << kSwitchStaysOn;
    // The element is found here inside another one, while other tests put it right under the root.
    configure("<config><features><tacos_and_burritos/></features></config>");
    EXPECT_EQ(lines, Lines{"Tacos delivery."});
    lines.clear();
    SecretDebugButton* opener = SecretDebugButton::createWithType(SecretDebugButton::kOpenerType);
    EXPECT_FALSE(isPink(opener));
    opener->onClick();
    EXPECT_EQ(debugElementsShown(), 0) << "locked: the opener does nothing";

    // The sixth tap logs the unlock in place of a "6/6".
    tapTypes(getSecretDebugSequence());
    EXPECT_EQ(lines, (Lines{"click: 1/6", "click: 2/6", "click: 3/6", "click: 4/6", "click: 5/6", "click: unlock"}));
    EXPECT_TRUE(isSecretDebugEnabled());
    EXPECT_TRUE(isPink(opener));
    opener->onClick();
    EXPECT_EQ(debugElementsShown(), 1) << "the debug element over the shown screen";

    lines.clear();
    tapTypes({0, 1});
    EXPECT_TRUE(lines.empty()) << "taps after the unlock change nothing";
}

TEST_F(SecretDebugButtonTest, AConfiguredSequenceReplacesTheBuiltInOneAndAWrongTapResets)
{
    if (isDebugEnabled())
        GTEST_SKIP() << kSwitchStaysOn;
    useSequence(R"({"secret_debug_sequence": "2,2,0"})");
    // The element's presence is what counts: neither its attribute nor its text turns the section
    // off.
    configure("<config><tacos_and_burritos enabled=\"no\">ignored</tacos_and_burritos></config>");
    lines.clear();
    // Against 2,2,0 the first tap matches, the 1 does not and drops the count to zero, and the
    // last three taps then run through the whole sequence.
    tapTypes({2, 1, 2, 2, 0});
    EXPECT_EQ(lines, (Lines{"click: 1/3", "click: reset", "click: 1/3", "click: 2/3", "click: unlock"}));
    EXPECT_TRUE(isSecretDebugEnabled());
}

TEST_F(SecretDebugButtonTest, WithoutTheSectionNothingOpensUntilAConfigurationBringsIt)
{
    if (isDebugEnabled())
        GTEST_SKIP() << kSwitchStaysOn;
    configure("<config><other/></config>");
    EXPECT_EQ(lines, Lines{"No tacos for me :("});
    // The taps complete and log the unlock even without the section, but the opener stays hidden
    // until the configuration has it too.
    tapTypes(getSecretDebugSequence());
    EXPECT_EQ(lines.back(), "click: unlock");
    SecretDebugButton* opener = SecretDebugButton::createWithType(SecretDebugButton::kOpenerType);
    EXPECT_FALSE(isPink(opener));
    opener->onClick();
    EXPECT_EQ(debugElementsShown(), 0);

    lines.clear();
    // This is the right first tap, yet it gives a reset and not "1/6". The reset clears the count
    // and leaves the unlock standing, which is why the configuration below is enough by itself.
    tapTypes({getSecretDebugSequence()[0]});
    EXPECT_EQ(lines, Lines{"click: reset"}) << "the count is past the sequence: any tap starts over";

    configure("<config><tacos_and_burritos/></config>");
    EXPECT_TRUE(isPink(opener)) << "no new taps needed";
    SecretDebugServerConfig::instance().parse(nullptr);
    EXPECT_FALSE(isPink(opener)) << "a null configuration turns the section off";
}

TEST_F(SecretDebugButtonTest, AnEmptyOrMalformedSequenceNeverUnlocks)
{
    if (isDebugEnabled())
        GTEST_SKIP() << kSwitchStaysOn;
    configure("<config><tacos_and_burritos/></config>");
    struct Case {
        const char* name;
        const char* json;
    };
    // One bad part spoils the whole value: "0,3,1" does not shrink to 0,1. In each case the JSON
    // itself still parses, so useSequence() succeeds.
    const Case cases[] = {
        {"empty", R"({"secret_debug_sequence": ""})"},
        {"type 3", R"({"secret_debug_sequence": "0,3,1"})"},
        {"no commas", R"({"secret_debug_sequence": "012"})"},
        {"not a string", R"({"secret_debug_sequence": [0, 1, 2]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSequence(c.json);
        EXPECT_TRUE(getSecretDebugSequence().empty()) << "read as empty, not as the built-in one";
        lines.clear();
        // The taps begin with 0, 1, 2, so a lenient reading of "012" or of the array would log
        // progress instead of nine resets.
        tapTypes({0, 1, 2, 0, 2, 1, 1, 2, 0});
        EXPECT_EQ(lines, Lines(9, "click: reset"));
        EXPECT_FALSE(isSecretDebugEnabled());
    }
}

TEST_F(SecretDebugButtonTest, TheDebugSwitchTurnsThePinkOpenerOnAtOnce)
{
    SecretDebugButton* opener = SecretDebugButton::createWithType(SecretDebugButton::kOpenerType);
    EXPECT_FLOAT_EQ(opener->width, 200.0f);
    // Without the switch the opener exists at its full size but is fully transparent.
    EXPECT_FLOAT_EQ(opener->rectColor.a, 0.0f);
    setDebugEnabledForTesting(true);
    EXPECT_TRUE(isPink(opener)) << "no configuration and no taps";
    opener->onClick();
    EXPECT_EQ(debugElementsShown(), 1);
    lines.clear();
    // With the section already enabled, taps are not counted and so log nothing.
    tapTypes({0});
    EXPECT_TRUE(lines.empty());
}
