/*
 * Checks how mission attributes become entries, how entries become description texts, and how the
 * shared MissionConfig takes in its sections. The plain fixture puts a stub in place of the text
 * lookup, so its expectations do not depend on a bundle. The bundled fixture loads the generated
 * catalogue and strings instead, and the localized one first creates an application that offers
 * ten languages. The configuration, the text hook, the preferences and the application are global
 * state, so the order inside SetUp and TearDown matters.
 */
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionKinds.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionTypes.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/TextResources.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"
#include "tests/support/TenLanguagesApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Names are compared exactly, so a change of case makes a known type unknown. Two types may share
// a code, as both names with code 11 do, and one type may listen to several, as collect_star does
// with 1 and 4.
TEST(MissionTypes, EventCodesByExactName)
{
    EXPECT_EQ(getEventCodesForType("collect_star"), (std::unordered_set<int32_t>{1, 4}));
    EXPECT_EQ(getEventCodesForType("complete_pack_no_stars"), (std::unordered_set<int32_t>{11}));
    EXPECT_EQ(getEventCodesForType("level_no_star"), (std::unordered_set<int32_t>{11}));
    // An unknown name gives an empty set instead of an error, so a mission of that type can exist
    // while no event counts for it.
    EXPECT_TRUE(getEventCodesForType("collect_moving_star").empty());
    EXPECT_TRUE(getEventCodesForType("Collect_Star").empty());
    EXPECT_EQ(getMissionTextId("complete_pack_no_stars"), 539) << "past the time-limit suffix";
    EXPECT_EQ(getMissionTextId("eat_christmas_candy"), -1);
    EXPECT_NE(getMissionTextId("water_gubbo"), -1);
}

struct TextCase {
    const char* name;
    const char* attributes;
    std::string text;
};

class MissionTextTest : public MissionsTest {
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        // each text names its index, so the test sees which one was taken
        TextResources::string = [](ResourceId id) {
            // Only the remainder below 65536 is the text's index; an id of 3 * 65536 + 539, for
            // instance, gives 539.
            const int32_t index = static_cast<int32_t>(id.value % 65536);
            // Both patterns keep a %1 to be filled in: the count in the description, the minutes
            // in the suffix. The suffix brings its own comma, so it can be appended directly.
            return ZString::createWithStdString(index == Missions::kTimeLimitText ? std::string(", %1 min")
                                                                                   : "text" + std::to_string(index) + " %1");
        };
    }
    void TearDown() override
    {
        TextResources::string = nullptr;
        MissionsTest::TearDown();
    }
};

// The minutes come from whole division of the timeout by 60, so 90 gives 1 and 59 gives 0, and the
// suffix is still added for 0 minutes. A type without a text shows its bare name, without the
// count.
TEST_F(MissionTextTest, DescriptionsWithCountAndTimeLimit)
{
    const std::string rope = "text" + std::to_string(getMissionTextId("rope_cut"));
    const TextCase cases[] = {
        {"count only", "type=\"rope_cut\" count=\"40\"", rope + " 40"},
        {"90 seconds are a minute", "type=\"rope_cut\" count=\"40\" timeout=\"90\"", rope + " 40, 1 min"},
        {"59 seconds are 0 minutes", "type=\"rope_cut\" count=\"4\" timeout=\"59\"", rope + " 4, 0 min"},
        {"no text shows the name", "type=\"eat_christmas_candy\" count=\"3\"", "eat_christmas_candy"},
        {"another case shows the name", "type=\"Rope_Cut\" count=\"3\"", "Rope_Cut"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(missionDescriptionText(entry(c.attributes))->getUtf8String(), c.text);
    }
}

// Expected fields for one attribute string. rewardSize runs from 0 for small to 2 for large,
// queueIndex is the queue attribute less one, so -1 means no queue, and duration is in seconds.
struct EntryCase {
    const char* name;
    const char* attributes;
    int32_t rewardSize;
    bool unique;
    int32_t queueIndex;
    int32_t duration;
};

// A queue of n gives index n - 1 and n days: queue 3 gives 2 and 259200 seconds. A missing or
// unrecognised reward size reads as 2. For 2147483647 days the product would not fit int32_t, and
// the expected duration is 0 rather than a wrapped number.
const EntryCase kEntries[] = {
    {"defaults", "", 2, false, -1, 0},
    {"small", "reward=\"small\" queue=\"1\"", 0, false, 0, 86400},
    {"medium", "reward=\"medium\" queue=\"3\"", 1, false, 2, 3 * 86400},
    {"Small in another case is large", "reward=\"Small\"", 2, false, -1, 0},
    {"unique true", "unique=\"true\"", 2, true, -1, 0},
    {"unique 1 is false", "unique=\"1\"", 2, false, -1, 0},
    {"a huge queue has no window", "queue=\"2147483647\"", 2, false, 2147483646, 0},
};

TEST_F(MissionTextTest, MissionAttributes)
{
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const MissionEntry e = entry(c.attributes);
        EXPECT_EQ(e.rewardSize, c.rewardSize);
        EXPECT_EQ(e.unique, c.unique);
        EXPECT_EQ(e.queueIndex, c.queueIndex);
        EXPECT_EQ(e.duration, c.duration);
    }
    const MissionEntry full = entry("id=\"7\" type=\"rope_cut\" count=\"40\" timeout=\"600\" argument=\"3\"");
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.count, 40);
    EXPECT_EQ(full.timeout, 600);
    EXPECT_EQ(full.argument, 3);
    EXPECT_EQ(full.eventCodes, (std::unordered_set<int32_t>{0}));
}

/// Counts the configuration's calls.
class CountingDelegate : public MissionConfigDelegate {
public:
    void onMissionsConfigUpdated() override { ++updates; }
    int updates = 0;
};

TEST_F(MissionTextTest, SectionsReplaceWhatTheyHold)
{
    MissionConfig& config = MissionConfig::instance();
    CountingDelegate counting;
    MissionConfigDelegate* before = config.delegate;
    // The configuration outlives this local delegate, so the earlier pointer is kept above and put
    // back at the end.
    config.delegate = &counting;

    // Here missions_config sits under parameters, while the next document has it directly under
    // response; both places are read. The second missions list, with id 3, is left out, and small
    // keeps only its gold.
    config.parse(document("<response><parameters><missions_config><rewards><small><gold probab=\"1\" min=\"5\" max=\"5\"/>"
                          "<lockpicks probab=\"9\"/></small><large><lockpicks probab=\"1\"/></large></rewards>"
                          "<missions><m id=\"1\" queue=\"1\"/><x id=\"2\" queue=\"1\"/></missions><missions><m id=\"3\"/></missions>"
                          "</missions_config></parameters></response>"));
    EXPECT_EQ(counting.updates, 1);
    ASSERT_EQ(config.getMissions().size(), 2u) << "any element name, and only the first list";
    EXPECT_EQ(config.getMissions()[1].id, 2);
    ASSERT_EQ(config.getRewardList(0).size(), 1u) << "lockpicks are skipped";
    EXPECT_EQ(config.getRewardList(0)[0].min, 5);
    EXPECT_TRUE(config.getRewardList(1).empty()) << "a missing size gives an empty list";
    EXPECT_TRUE(config.getRewardList(2).empty()) << "a list of lockpicks only is empty";

    // A missions list that is present replaces the old one whole, so ids 1 and 2 give way to 9
    // instead of being joined by it.
    config.parse(document("<response><missions_config><missions><m id=\"9\"/></missions></missions_config></response>"));
    ASSERT_EQ(config.getMissions().size(), 1u);
    EXPECT_EQ(config.getRewardList(0).size(), 1u) << "no rewards child keeps the lists";

    config.parse(document("<response><other/></response>"));
    EXPECT_EQ(counting.updates, 3) << "told even without the section";
    EXPECT_EQ(config.getMissions().size(), 1u) << "and the missions stay";
    config.delegate = before;
}

/// The bundle written by the generator, read through a plain application's resource manager.
class BundledMissionsTest : public MissionsTest {
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        // The variable points at the generated bundle and is in place before the file system is
        // set up. The last argument lets setenv overwrite a value already in the environment.
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        NX3::initFileSystem(NX3::Services::instance());
        if (!NX::Application::instance()->getResourceMgr())
            NX::Application::instance()->init(640.0f, 960.0f);
        ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
        // The table and the hooks go in before STR_MENU is loaded, so that the load already works
        // with them.
        resources->setResourceTable(ResourceCatalogue);
        installResourceHooks(resources);
        resources->loadResource(STR_MENU, true);
    }
    void TearDown() override
    {
        // its root view would stay for the next test, which then has a screen to show banners on
        NX::Application* application = NX::Application::instance();
        application->terminate();
        delete application;
        unsetenv("NXKIT_ASSETS");
        MissionsTest::TearDown();
    }
};

TEST_F(BundledMissionsTest, TheSignedSampleFileLoads)
{
    MissionConfig& config = MissionConfig::instance();
    config.loadFromBundle();
    // Stops here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(config.getMissions().empty());
    const MissionEntry& first = config.getMissions().front();
    EXPECT_EQ(first.type, "level_on_pack");
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.rewardSize, 0);
    EXPECT_EQ(first.queueIndex, 0);
    ASSERT_EQ(config.getRewardList(0).size(), 1u);
    EXPECT_EQ(config.getRewardList(0)[0].type, Rewards::Gold);
    EXPECT_NE(config.getRewardList(0)[0].multiplicity, 0);
    EXPECT_EQ(config.getRewardList(1).size(), 4u);
    EXPECT_EQ(config.getRewardList(2).size(), 2u) << "coins and the hat; the lockpicks are skipped";

    std::unordered_set<std::string> types;
    for (const MissionEntry& e : config.getMissions())
        types.insert(e.type);
    for (const char* kind : {"collect_star", "level_3_star_in_a_row", "complete_pack_no_stars", "level_in_three_hats",
                             "eat_hypno_candy", "cut_with_trace", "rope_cut", "consume_money", "collect_money"})
        EXPECT_EQ(types.count(kind), 1u) << kind;

    // every description the sample uses has its text in the bundle
    for (const MissionEntry& e : config.getMissions()) {
        const std::string text = missionDescriptionText(e)->getUtf8String();
        // A type without a text shows its bare name, without the count, so only the others are
        // checked for the number.
        if (getMissionTextId(e.type) != -1) {
            EXPECT_NE(text.find(std::to_string(e.count)), std::string::npos) << text;
        }
    }
}

// Runs the bundled fixture with an application of its own in place of the plain one, so that
// useLanguage can switch between ten languages.
class LocalizedMissionsTest : public BundledMissionsTest {
protected:
    void SetUp() override
    {
        // made before the bundled fixture asks for the application (each test's teardown deletes it)
        new TenLanguagesApplication();
        BundledMissionsTest::SetUp();
    }
};

/// The stored language, as the language screen stores it, and the strings loaded again in it.
void useLanguage(const char* code)
{
    // Written before the reload, because the new language takes effect when the strings are
    // loaded. Unloading first makes the load read them afresh instead of keeping those of the
    // previous language.
    Preferences::instance->setStringForKey(ZString::createWithUtf8(code), Preferences::localeKey(), false);
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    resources->unloadResource(STR_MENU);
    resources->loadResource(STR_MENU, true);
}

// Counts read in each language's singular and plural: French takes the singular for 0 and 1, Russian has a form for
// 2 to 4 and another for 5 to 20 and 11, Japanese has one form.
TEST_F(LocalizedMissionsTest, CountsTakeTheirLanguagesSingularAndPlural)
{
    struct Case {
        const char* language;
        const char* attributes;
        std::string text;
    };
    // The rope row with a timeout of 120 shows that the suffix, 120 / 60 = 2 min, follows the
    // already pluralised text. In Russian 1 and 11 happen to read the same word, so the row for 3
    // is the one that tells the forms apart.
    const Case cases[] = {
        {"en", "type=\"level_on_pack\" count=\"1\"", "Win 1 level"},
        {"en", "type=\"level_on_pack\" count=\"3\"", "Win 3 levels"},
        {"en", "type=\"rope_cut\" count=\"1\" timeout=\"120\"", "Cut 1 rope, within 2 min"},
        {"en", "type=\"complete_pack_no_stars\" count=\"3\"", "Win 3 levels of one pack without a star"},
        {"de", "type=\"rope_cut\" count=\"1\"", "Schneide 1 Seil"},
        {"de", "type=\"rope_cut\" count=\"2\"", "Schneide 2 Seile"},
        {"fr", "type=\"level_on_pack\" count=\"0\"", "Gagne 0 niveau"},
        {"fr", "type=\"level_on_pack\" count=\"2\"", "Gagne 2 niveaux"},
        {"br", "type=\"collect_money\" count=\"1\"", "Junte 1 moeda"},
        {"es", "type=\"feed_in_air\" count=\"1\"", "Alimenta a Gubbo en el aire 1 vez"},
        {"ru", "type=\"gubbo_flewaway\" count=\"1\"", "Пусть Губбо вылетит из уровня 1 раз"},
        {"ru", "type=\"gubbo_flewaway\" count=\"3\"", "Пусть Губбо вылетит из уровня 3 раза"},
        {"ru", "type=\"gubbo_flewaway\" count=\"11\"", "Пусть Губбо вылетит из уровня 11 раз"},
        {"ja", "type=\"level_on_pack\" count=\"1\"", "1レベルクリアしよう"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.attributes);
        useLanguage(c.language);
        EXPECT_EQ(missionDescriptionText(entry(c.attributes))->getUtf8String(), c.text);
    }
    // The last case leaves Japanese as the stored language, so English is put back.
    useLanguage("en");
}

// Every type with a text, in every language, for counts of each plural form: the text shows the count and none of
// the plural message's syntax.
TEST_F(LocalizedMissionsTest, EveryCountTextReadsInEveryLanguage)
{
    const char* const languages[] = {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};
    // A fixed list: a type is covered only when its name is added here. Each name must have a
    // text, or the checks on the count and on the name below fail.
    const std::string types[] = {"acquire_medal", "add_score", "collect_money", "complete_pack_no_stars",
        "cut_3_ropes", "eat_candy", "fruits_mission_in_a_row", "gubbo_swim", "level_3_star_in_a_row",
        "level_in_three_hats", "level_on_pack", "push_pump", "rope_cut", "water_gubbo"};
    for (const char* language : languages) {
        useLanguage(language);
        for (const std::string& type : types) {
            // In Russian 1 and 21 take the singular, 2 the form for a few and 5 the form for many,
            // while English treats 21 like 2.
            for (const int count : {1, 2, 5, 21}) {
                const std::string attributes = "type=\"" + type + "\" count=\"" + std::to_string(count) + "\"";
                const std::string text = missionDescriptionText(entry(attributes))->getUtf8String();
                SCOPED_TRACE(std::string(language) + " " + attributes + ": " + text);
                EXPECT_NE(text.find(std::to_string(count)), std::string::npos);
                // Braces and # would be left over from an unresolved plural message, % from a
                // placeholder that was not filled.
                EXPECT_EQ(text.find_first_of("{}#%"), std::string::npos);
                EXPECT_NE(text, type);
            }
        }
    }
    useLanguage("en");
}

} // namespace
