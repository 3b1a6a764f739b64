/*
 * Checks how a JSON settings file becomes the entries of the global buildTable, the service
 * addresses and the answers of the build switches. The settings fixture writes a text to the path
 * the application reads, loads it and deletes the file, so a test judges only what loading left in
 * the shared tables. Cases run from absent and complete settings to malformed ones, and also cover
 * the log, the committed example and the choice between phone and tablet entries. The store
 * flavour test skips loading: it writes one table entry directly and puts the old pointer back.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/LocalGameCenterBackend.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

const char kFullSettings[] = R"({
  "mediation_app_key": "0a1b2c3d",
  "sponsorship_analytics_key": "00112233445566778899aabbccddeeff",
  "analytics_key": "ffeeddccbbaa99887766554433221100",
  "second_analytics_key": "ABCDEFGHIJ0123456789",
  "crash_report_live_id": "0123456789abcdef0123456789abcdef",
  "crash_report_beta_id": "fedcba9876543210fedcba9876543210",
  "banner_feeder_host": "feeder.example.test",
  "store_host": "store.example.test",
  "configuration_host": "config.example.test:8443",
  "progress_host": "progress.example.test",
  "web_host": "www.example.test",
  "ad_network_code": "12345678",
  "store_app_id": "123456789",
  "phone_store_app_id": "1000000001",
  "tablet_store_app_id": "1000000002",
  "analytics_host": "collect.example.test:8443"
})";

// Writes the settings file where the application looks for it and reads it.
class BuildSettingsTest : public ::testing::Test {
protected:
    // Loaded values live in globals that outlast the fixture, so default settings are applied here
    // to stop one test's hosts and keys from showing up in the next.
    void TearDown() override { applyBuildSettings(BuildSettings()); }

    // Returns what the loader says about the document as a whole, not about each value: an object
    // whose only host is refused still gives true. The file is removed before returning, so no
    // later load can pick it up.
    static bool load(const std::string& text)
    {
        const std::filesystem::path path = buildSettingsPath();
        std::filesystem::create_directories(path.parent_path());
        writeFileBytes(path, text);
        const bool parsed = loadBuildSettings();
        std::filesystem::remove(path);
        return parsed;
    }
};

// Entries that come from the settings, by their index in buildTable. Without settings they hold an
// empty string, not null, so they can be read as text at once.
const int kSettingEntries[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 19, 20, 34, 35};

TEST_F(BuildSettingsTest, WithoutSettingsEverySettingIsOffAndTheConstantsStay)
{
    // Removing a file that does not exist is no error here, so this works whether or not an
    // earlier run left one behind.
    std::filesystem::remove(buildSettingsPath());
    EXPECT_FALSE(loadBuildSettings());
    for (int index : kSettingEntries) {
        SCOPED_TRACE(index);
        EXPECT_STREQ("", buildTable[index]);
    }
    for (ZString* address : {CONFIG_CLIENT_ID_URL, CONFIG_URL, F2P_REGISTRATION_URL, F2P_EXPERIENCE_URL, SALES_IMAGES_URL})
        EXPECT_TRUE(address->isEmpty());
    EXPECT_EQ("", BannerSystemManager::feederAddress());
    EXPECT_STREQ("", getForceUpdateLinkTemplate());
    EXPECT_STREQ("mok-sponsorship", buildTable[BT_SPONSORSHIP_ANALYTICS_NAME]);
    EXPECT_STREQ("AppleAppStore", buildTable[BT_STORE_NAME]);
    // Compared with each other instead of with a literal, so this holds for whatever bundle id the
    // table carries.
    EXPECT_STREQ(buildTable[BT_BUNDLE_ID], buildTable[BT_ACHIEVEMENT_PREFIX]);
    EXPECT_STREQ("en", buildTable[BT_FIRST_LANGUAGE]);
    // The languages fill consecutive entries, so the last one sits at the first index plus the
    // count minus one.
    EXPECT_STREQ("ru", buildTable[BT_FIRST_LANGUAGE + BT_LANGUAGE_COUNT - 1]);
    EXPECT_STREQ("175530", buildTable[BT_BUILD_NUMBER]);
    // These two are null, unlike the settings entries that are merely empty, so code walking the
    // table must not take every entry for text.
    EXPECT_EQ(nullptr, buildTable[36]);
    EXPECT_EQ(nullptr, buildTable[37]);
}

TEST_F(BuildSettingsTest, SettingsFillTheEntriesAndAddresses)
{
    ASSERT_TRUE(load(kFullSettings));
    // The settings give a bare host; the scheme and the fixed path are added around it. Here
    // feeder.example.test becomes the packs address, the images address and, without a path, the
    // feeder address below.
    EXPECT_STREQ("https://feeder.example.test/feeder/packs", buildTable[BT_FEEDER_PACKS_URL]);
    EXPECT_STREQ("https://feeder.example.test/feeder/images", buildTable[BT_FEEDER_IMAGES_URL]);
    EXPECT_EQ("https://feeder.example.test", BannerSystemManager::feederAddress());
    EXPECT_STREQ("0a1b2c3d", buildTable[BT_MEDIATION_APP_KEY]);
    // Entries 4 to 9 are three pairs, interstitial, video and banner, with the phone's unit first
    // and the tablet's right after it. The network code goes between the slashes in front of each
    // name.
    EXPECT_STREQ("/12345678/mok2_ios_smt_interstitial", buildTable[4]);
    EXPECT_STREQ("/12345678/mok2_ios_tblt_interstitial", buildTable[5]);
    EXPECT_STREQ("/12345678/mok2_ios_smt_video", buildTable[6]);
    EXPECT_STREQ("/12345678/mok2_ios_tblt_video", buildTable[7]);
    EXPECT_STREQ("/12345678/mok2_ios_smt_banner", buildTable[8]);
    EXPECT_STREQ("/12345678/mok2_ios_tblt_banner", buildTable[9]);
    EXPECT_STREQ("ABCDEFGHIJ0123456789", buildTable[BT_SECOND_ANALYTICS_KEY]);
    // the store page is fetched over TLS
    EXPECT_STREQ("https://store.example.test/WebObjects/MZStore.woa/wa/viewSoftware?id=%@", buildTable[BT_STORE_PAGE_TEMPLATE]);
    // This template takes a C string through %s, while the store page above uses %@, the
    // Objective-C object placeholder, so the two need different kinds of argument.
    EXPECT_STREQ("https://store.example.test/app/id%s", getForceUpdateLinkTemplate());
    EXPECT_STREQ("123456789", buildTable[BT_STORE_APP_ID]);
    EXPECT_STREQ("1000000001", buildTable[19]);
    EXPECT_STREQ("1000000002", buildTable[20]);
    EXPECT_STREQ("0123456789abcdef0123456789abcdef", buildTable[BT_CRASH_REPORT_LIVE_ID]);
    // A port given with the host is kept, so 8443 appears in the finished address.
    EXPECT_EQ("https://config.example.test:8443/configuration-feeder/clientId", CONFIG_CLIENT_ID_URL->getUtf8String());
    EXPECT_EQ("https://config.example.test:8443/configuration-feeder/config", CONFIG_URL->getUtf8String());
    EXPECT_EQ("https://progress.example.test/registration", F2P_REGISTRATION_URL->getUtf8String());
    EXPECT_EQ("https://progress.example.test/experience", F2P_EXPERIENCE_URL->getUtf8String());
    // The %1 is still a placeholder after loading; the settings supply only the host before it.
    EXPECT_EQ("https://www.example.test/data/mok2/sales_images/%1", SALES_IMAGES_URL->getUtf8String());
    EXPECT_STREQ("https://www.example.test", getLegalPagesBase());
    EXPECT_STREQ("https://collect.example.test:8443/analytics/events", getAnalyticsEndpoint());
}

TEST_F(BuildSettingsTest, AnEmptyKeyLeavesItsEntriesOff)
{
    ASSERT_TRUE(load(R"({"banner_feeder_host": "", "ad_network_code": "", "store_host": "store.example.test"})"));
    EXPECT_STREQ("", buildTable[BT_FEEDER_PACKS_URL]);
    EXPECT_STREQ("", buildTable[4]);
    EXPECT_STRNE("", buildTable[BT_STORE_PAGE_TEMPLATE]);
}

struct RefusedCase {
    const char* name;
    const char* text;
    // True where the text is a proper JSON object and only its value is refused, false where the
    // document itself is rejected.
    bool parsed;
};

TEST_F(BuildSettingsTest, RefusesWhatCouldRedirectOrIsNotSettings)
{
    const RefusedCase cases[] = {
        {"host with a path", R"({"banner_feeder_host": "evil.test/x?"})", true},
        {"host with a user", R"({"banner_feeder_host": "user@evil.test"})", true},
        {"host with a scheme", R"({"banner_feeder_host": "https://feeder.test"})", true},
        {"analytics host with a scheme", R"({"analytics_host": "http://collect.test"})", true},
        {"analytics host with a path", R"({"analytics_host": "collect.test/other"})", true},
        {"network code with letters", R"({"ad_network_code": "12ab"})", true},
        {"number instead of text", R"({"banner_feeder_host": 5})", true},
        {"not an object", R"(["banner_feeder_host"])", false},
        {"not JSON", "banner_feeder_host=feeder.test", false},
        {"duplicate key", R"({"banner_feeder_host": "a.test", "banner_feeder_host": "b.test"})", false},
        {"nested too deep", R"({"banner_feeder_host": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]})", false},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.parsed, load(c.text));
        // The same four results are checked whichever key the row sets, so a refused value must
        // neither arrive in its own setting nor disturb another.
        EXPECT_STREQ("", buildTable[BT_FEEDER_PACKS_URL]);
        EXPECT_STREQ("", buildTable[4]);
        EXPECT_STREQ("", getAnalyticsEndpoint());
        EXPECT_STREQ("", getLegalPagesBase());
    }
}

TEST_F(BuildSettingsTest, NoSecretValueIsEverLogged)
{
    const std::string sentinel = "Zq7Sentinel";
    // Puts the same marker under a plain key, in a value spoiled by extra characters, under an
    // unknown key and in a crash report id, so one search of the log covers all four.
    const std::string text = "{\"mediation_app_key\": \"" + sentinel + "\", \"analytics_key\": \"" + sentinel
        + "!bad form\", \"unknown_key\": \"" + sentinel + "\", \"crash_report_live_id\": \"" + sentinel + "\"}";
    // Has to exist before the load, or the messages written while loading would be missed.
    RecordingLogObserver log;
    ASSERT_TRUE(load(text));
    // The closing brace is missing, so this goes through the parse failure path, where an error
    // message could easily quote the text. The result is ignored because only the log matters
    // here.
    load("{\"mediation_app_key\": \"" + sentinel + "\"");
    EXPECT_STREQ("", buildTable[BT_ANALYTICS_KEY]);
    // Key names do belong in the log, so that a refused or unknown setting can be found; only the
    // values must stay out.
    EXPECT_TRUE(log.contains("analytics_key"));
    EXPECT_TRUE(log.contains("unknown_key"));
    EXPECT_FALSE(log.contains(sentinel));
}

TEST_F(BuildSettingsTest, TheCommittedExampleListsEveryKeyEmpty)
{
    std::ifstream in(std::string(NX_SOURCE_DIR).append("/game/shell/build-settings.example.json"));
    Json::Value example;
    in >> example;
    ASSERT_TRUE(example.isObject());
    std::set<std::string> known;
    // The key list has no count; it ends at a null pointer.
    for (const char* const* key = buildSettingsKeys; *key; ++key) {
        known.insert(*key);
        ASSERT_TRUE(example.isMember(*key)) << *key;
        EXPECT_EQ("", example[*key].asString()) << *key;
    }
    // The loop proved that each known key is in the example. Equal counts then prove the reverse,
    // that the example holds no key the loader does not know.
    EXPECT_EQ(known.size(), example.getMemberNames().size());
}

// The no-ads edition's cartoons and social pages: up to seven ids in pack order (a pack beyond them has none), and
// secure web pages only, since the platform opens them; a malformed value leaves its setting off.
TEST_F(BuildSettingsTest, CartoonIdsAndSocialPagesTakeOnlyTheirForm)
{
    ASSERT_TRUE(load(R"({"cartoon_video_ids": "aB3-x_1,c2,d3", "first_social_page": "https://social.example.test/game",
                        "second_social_page": "https://other.example.test"})"));
    EXPECT_EQ(getCartoonVideoId(0), "aB3-x_1");
    EXPECT_EQ(getCartoonVideoId(2), "d3");
    // The list has three ids, so index 3 is one past the end; it and a negative index give an
    // empty id instead of reading outside the list.
    EXPECT_EQ(getCartoonVideoId(3), "");
    EXPECT_EQ(getCartoonVideoId(-1), "");
    EXPECT_STREQ(getSocialPage(0), "https://social.example.test/game");
    EXPECT_STREQ(getSocialPage(1), "https://other.example.test");
    EXPECT_STREQ(getSocialPage(2), "");

    struct OffCase {
        const char* name;
        const char* text;
    };
    // One bad part turns the whole setting off: "a,,c" does not even leave "a" at index 0. The row
    // with the script address uses the raw string delimiter json because its text contains a
    // closing parenthesis followed by a quote, which would end a plain raw string early.
    const OffCase refused[] = {
        {"eight ids", R"({"cartoon_video_ids": "a,b,c,d,e,f,g,h"})"},
        {"an empty id", R"({"cartoon_video_ids": "a,,c"})"},
        {"a trailing comma", R"({"cartoon_video_ids": "a,b,"})"},
        {"an id with a slash", R"({"cartoon_video_ids": "a/b"})"},
        {"a plain web page", R"({"first_social_page": "http://social.example.test"})"},
        {"another scheme", R"json({"first_social_page": "javascript:alert(1)"})json"},
        {"a user before the host", R"({"first_social_page": "https://user@social.example.test"})"},
        {"a space", R"({"second_social_page": "https://social.example.test/a b"})"},
        {"no host", R"({"second_social_page": "https:///path"})"},
    };
    for (const OffCase& c : refused) {
        SCOPED_TRACE(c.name);
        // Clears the ids and pages loaded above, so the empty results below cannot be confused
        // with, or spoiled by, values from an earlier load.
        applyBuildSettings(BuildSettings());
        ASSERT_TRUE(load(c.text));
        EXPECT_EQ(getCartoonVideoId(0), "");
        EXPECT_STREQ(getSocialPage(0), "");
        EXPECT_STREQ(getSocialPage(1), "");
    }
}

// Restores the device model the test changes.
class DeviceModel {
public:
    // Sets the variable for the lifetime of the object. The old value is copied into a string
    // before setenv, because the pointer from getenv may no longer be valid once the environment
    // changes.
    explicit DeviceModel(const char* model)
    {
        const char* saved = std::getenv("NXKIT_DEVICE_MODEL");
        if (saved)
            previous = saved;
        // Tells a variable that was not set from one set to an empty string; the destructor
        // removes the first and rewrites the second.
        hadPrevious = saved != nullptr;
        setenv("NXKIT_DEVICE_MODEL", model, 1);
    }
    ~DeviceModel()
    {
        if (hadPrevious)
            setenv("NXKIT_DEVICE_MODEL", previous.c_str(), 1);
        else
            unsetenv("NXKIT_DEVICE_MODEL");
    }

private:
    std::string previous;
    bool hadPrevious = false;
};

TEST_F(BuildSettingsTest, TheTabletReadsTheEntryAfterThePhones)
{
    ASSERT_TRUE(load(kFullSettings));
    {
        // Each model lives in its own block, so the environment is restored before the next one is
        // set.
        DeviceModel model("iPad7,3");
        EXPECT_TRUE(isTabletModel());
        EXPECT_STREQ("mok2_f2p_hd", getFeederAppName());
        EXPECT_STREQ("1000000002", getStoreAppIdForDevice());
        // The caller names the phone's entry and the lookup moves to the following one on a
        // tablet: the video unit gives the text of entry 7 here, where a phone would get that of
        // entry 6.
        EXPECT_STREQ("/12345678/mok2_ios_tblt_video", deviceBuildEntry(BT_PHONE_VIDEO_UNIT));
    }
    {
        DeviceModel model("iPhone10,1");
        EXPECT_FALSE(isTabletModel());
        EXPECT_STREQ("mok2_f2p", getFeederAppName());
        EXPECT_STREQ("1000000001", getStoreAppIdForDevice());
        EXPECT_STREQ("/12345678/mok2_ios_smt_banner", deviceBuildEntry(BT_PHONE_BANNER_UNIT));
    }
}

struct StoreCase {
    const char* storeName;
    bool samsung;
    bool google;
    bool amazon;
};

TEST(BuildSwitches, StoreFlavoursMatchTheWholeName)
{
    // The second and third rows differ from "google" only by a trailing space and a capital
    // letter, and neither may match.
    const StoreCase cases[] = {
        {"AppleAppStore", false, false, false},
        {"google ", false, false, false},
        {"Google", false, false, false},
        {"samsung", true, false, false},
        {"google", false, true, false},
        {"amazon", false, false, true},
    };
    // The table holds plain pointers, so saving and restoring the pointer is enough, and the
    // literals put in meanwhile live for the whole program.
    const char* saved = buildTable[BT_STORE_NAME];
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.storeName);
        buildTable[BT_STORE_NAME] = c.storeName;
        EXPECT_EQ(c.samsung, isSamsungStore());
        EXPECT_EQ(c.google, isGoogleStore());
        EXPECT_EQ(c.amazon, isAmazonStore());
        EXPECT_FALSE(areGameServicesAvailable()) << "no game service installed";
        // With a backend installed the answer depends on the store name alone, which separates the
        // two conditions: a service must be present and the store must not be amazon.
        GameCenter::setBackend(std::make_shared<NX3::Host::LocalGameCenterBackend>());
        EXPECT_EQ(!c.amazon, areGameServicesAvailable()) << "a game service, in any store but that one";
        // The next row begins by expecting no game service, so the backend has to go at the end of
        // each turn.
        GameCenter::setBackend(nullptr);
    }
    // The loop uses only EXPECT checks, which carry on after a failure. An ASSERT there would
    // return early and leave the changed name in the table.
    buildTable[BT_STORE_NAME] = saved;
}

TEST(BuildSwitches, ThisBuildsProfile)
{
    // Nothing is loaded or changed first, so these pin the switches as the build itself sets them;
    // a change of profile has to change this list too.
    EXPECT_FALSE(isAdsFreeBuild());
    EXPECT_TRUE(isAdSupportedBuild());
    EXPECT_FALSE(isVariantBuild());
    EXPECT_FALSE(isMapCoinsGiftEnabled());
    EXPECT_TRUE(isStoreEnabled());
    EXPECT_TRUE(areAdsEnabled());
}

} // namespace
