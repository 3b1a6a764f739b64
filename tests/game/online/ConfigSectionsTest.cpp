/*
 * Checks how each section of the server's configuration document turns XML into settings. A test
 * wraps a fragment in response and parameters, hands it to the section's parse and reads the
 * values back, often parsing several documents with one object to see what a later one keeps,
 * resets or replaces. The sections differ in this: a null document leaves the ad and comeback
 * values alone but empties the gates and the store badges. Numbers pass through the range checks
 * in ConfigXml, and log lines are captured to confirm that rejected input is reported.
 */
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/map/MapStructure.h"
#include "tests/game/map/MapTestSupport.h"
#include "game/online/AdConfig.h"
#include "game/online/ComeBackNotificationConfig.h"
#include "game/online/ConfigXml.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/online/GatesConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/RemoteStoreConfig.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ConfigSectionsTest = OnlineTest;

std::string wrap(const std::string& parameters)
{
    return "<response><parameters>" + parameters + "</parameters></response>";
}

TEST_F(ConfigSectionsTest, AdRewardsAndTheBriefingWindow)
{
    auto* config = new AdConfig();
    config->init();
    // Nothing has been received yet, so these are the built-in answers and not stored rewards.
    EXPECT_EQ(config->getVideoAdEnergy(), 5);
    EXPECT_EQ(config->getVideoAdFromMapCoins(), 70);
    EXPECT_EQ(config->getCartoonFromMapCoins(), 50);

    config->parse(document(wrap("<other/>")));
    EXPECT_FALSE(config->isReceived()) << "no ad_config leaves the section as it is";

    config->parse(document(wrap(R"(<ad_config><recovery><cartoon_from_map energy="3" money="25"/>
        <video_ad_from_map/><unknown money="9"/></recovery><briefing_frequency count="2" time_min="5"/></ad_config>)")));
    EXPECT_TRUE(config->isReceived());
    EXPECT_EQ(config->getCartoonFromMapCoins(), 25);
    EXPECT_EQ(config->cartoonFromMap.energy, 3);
    // An element that is present but has no attributes yields a reward of zero.
    EXPECT_EQ(config->getVideoAdFromMapCoins(), 0);
    // The document has no video_ad, so the stored reward is still zero. The 5 seen earlier is
    // given only until a section has been received.
    EXPECT_EQ(config->getVideoAdEnergy(), 0);
    EXPECT_EQ(config->briefingCount, 2);
    // The attribute is in minutes and the field in seconds: 5 * 60 = 300.
    EXPECT_EQ(config->briefingIntervalSeconds, 300);

    // rewards whose element is absent keep their values; received stays for good
    config->parse(document(wrap(R"(<ad_config><recovery><video_ad energy="6"/></recovery></ad_config>)")));
    EXPECT_EQ(config->getCartoonFromMapCoins(), 25);
    EXPECT_EQ(config->getVideoAdEnergy(), 6);
    config->parse(nullptr);
    EXPECT_TRUE(config->isReceived());
    config->release();
}

// Every number of the configuration is clamped into its range where a section reads it, with one line naming it.
TEST_F(ConfigSectionsTest, NumbersOutsideTheirRangesAreClampedWithALine)
{
    // A null line means the value must be accepted without a log message.
    struct Case {
        const char* attribute;
        int32_t expected;
        const char* line;
    };
    // A missing attribute gives the default 7, but text that is no number gives 0 and stays
    // silent. The value 99999999999 does not fit 32 bits and still has to end at the upper bound,
    // not wrap round to some other number.
    const Case cases[] = {
        {"", 7, nullptr},
        {"n=\"42\"", 42, nullptr},
        {"n=\"-1\"", 0, "e: n=\"-1\" lies outside 0 to 100; 0 is used"},
        {"n=\"101\"", 100, "e: n=\"101\" lies outside 0 to 100; 100 is used"},
        {"n=\"99999999999\"", 100, "lies outside 0 to 100; 100 is used"},
        {"n=\"many\"", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        RecordingLogObserver log;
        XMLNode* root = document(std::string("<e ") + c.attribute + "/>");
        EXPECT_EQ(c.expected, ConfigXml::intAttribute(root, "n", 7, 0, 100));
        EXPECT_EQ(c.line ? 1u : 0u, log.messages.size());
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
    }
    RecordingLogObserver log;
    EXPECT_EQ(0.0f, ConfigXml::floatAttribute(document("<e f=\"-0.5\"/>"), "f", 80.0f, 0.0f, 100.0f));
    // 1e999 is beyond what a float can hold and must end at the upper bound as well.
    EXPECT_EQ(100.0f, ConfigXml::floatAttribute(document("<e f=\"1e999\"/>"), "f", 80.0f, 0.0f, 100.0f));
    EXPECT_EQ(2u, log.messages.size());

    // a section reads through them: a reward past its range is cut, a wait past a year is a year
    auto* config = new AdConfig();
    config->init();
    config->parse(document(wrap(R"(<ad_config><recovery><video_ad energy="-3" money="2147483647"/></recovery>
        <briefing_frequency count="5" time_min="2147483647"/></ad_config>)")));
    EXPECT_EQ(0, config->videoAd.energy);
    EXPECT_EQ(ConfigXml::kMaxCoins, config->videoAd.money);
    // The minutes are clamped before they are turned into seconds; 2147483647 * 60 would overflow
    // a 32-bit integer.
    EXPECT_EQ(ConfigXml::kMaxMinutes * 60, config->briefingIntervalSeconds);
    EXPECT_TRUE(log.contains("video_ad: money=\"2147483647\" lies outside 0 to 1000000"));
    config->release();
}

TEST_F(ConfigSectionsTest, TheProcessAdSectionGivesTheEnergyForAVideo)
{
    // This is the process's shared section, so the test saves the two members it changes and puts
    // them back at the end. The checks between are EXPECT and not ASSERT, so a failing one cannot
    // skip that.
    AdConfig* config = AdConfig::instance();
    const AdConfig::Reward before = config->videoAd;
    const bool received = config->received;
    config->received = true;
    config->videoAd.energy = 7;
    EXPECT_EQ(7, EnergyHelper::getEnergyForVideoAd());
    config->received = false;
    // The stored 7 is still there, but without received it is ignored in favour of the built-in 5.
    EXPECT_EQ(5, EnergyHelper::getEnergyForVideoAd());
    config->videoAd = before;
    config->received = received;
}

TEST_F(ConfigSectionsTest, ComeBackNotificationsReadAllThreeValues)
{
    ComeBackNotificationConfig config;
    // Attributes that are absent fall back to 72 hours and 250 coins.
    config.parse(document(wrap(R"(<comeback_notifications enabled="true"/>)")));
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.periodHours, 72);
    EXPECT_EQ(config.coins, 250);
    config.parse(document(wrap(R"(<comeback_notifications period_in_days="5" coins="40"/>)")));
    // Each parsed section starts afresh: enabled is missing here, so the earlier true does not
    // carry over. The period is given in days and kept in hours, 5 * 24 = 120.
    EXPECT_FALSE(config.enabled);
    EXPECT_EQ(config.periodHours, 120);
    EXPECT_EQ(config.coins, 40);
    config.parse(nullptr);
    EXPECT_EQ(config.coins, 40);
}

TEST_F(ConfigSectionsTest, ExtraHintsResetAndClampTheType)
{
    struct Case {
        const char* name;
        const char* section;
        int32_t type;
        int32_t attempts;
        int32_t perDay;
        const char* logged;
    };
    const Case cases[] = {
        {"all three", R"(<extra_hint><type val="3"/><attempt_count val="2"/><max_per_day val="1"/></extra_hint>)", 3, 2, 1,
         "HintsForAd"},
        {"type 4 is none", R"(<extra_hint><type val="4"/></extra_hint>)", 0, 5, 8, "None"},
        {"missing children keep the reset", R"(<extra_hint><type val="1"/></extra_hint>)", 1, 5, 8, "FreeHints"},
        {"no section resets", "", 0, 5, 8, nullptr},
    };
    ExtraHintsConfig config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stale values are planted before each parse, so a case that expects type 0 or 5 attempts
        // proves that parse reset them, even when the section is absent.
        config.type = 2;
        config.attemptCount = 99;
        RecordingLogObserver log;
        config.parse(document(wrap(c.section)));
        EXPECT_EQ(config.type, c.type);
        EXPECT_EQ(config.attemptCount, c.attempts);
        EXPECT_EQ(config.maxPerDay, c.perDay);
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string(" * hints type:        ") + c.logged));
        }
    }
}

TEST_F(ConfigSectionsTest, GatesTakeTheFirstEntryAndAGateWithoutMedalsHasNone)
{
    GatesConfig config;
    config.parse(document(wrap(R"(<gates_config><gates><gate id="g1" medals="7"/><gate id="g2"/>
        <gate medals="40"/><gate id="g1" medals="9"/><gate id="the_gate_before_the_last_pack" medals="12"/>
        <gate id="brücke" medals="6"/></gates><open_gates_by_watching_ads active="true"/></gates_config>)")));
    // The second g1 entry, with 9 medals, loses to the first. A gate listed without medals needs
    // 0, while a gate not listed at all gets the caller's fallback of 3.
    EXPECT_EQ(config.getMedals("g1", 3), 7);
    EXPECT_EQ(config.getMedals("g2", 3), 0);
    EXPECT_EQ(config.getMedals("g3", 3), 3);
    // ids longer than a short string holds, and ids beyond ASCII, are found as written
    EXPECT_EQ(config.getMedals("the_gate_before_the_last_pack", 3), 12);
    // A prefix of a listed id must not match; the whole id is compared.
    EXPECT_EQ(config.getMedals("the_gate_before_the_last", 3), 3);
    EXPECT_EQ(config.getMedals("brücke", 3), 6);
    EXPECT_TRUE(config.openGatesByWatchingAds());
    config.parse(nullptr);
    EXPECT_EQ(config.getMedals("g1", 3), 3);
    EXPECT_FALSE(config.openGatesByWatchingAds());

    // a medal count from the server is a count: clamped, with a line
    RecordingLogObserver log;
    config.parse(document(wrap(R"(<gates_config><gates><gate id="low" medals="-4"/><gate id="high" medals="2147483647"/>
        </gates></gates_config>)")));
    EXPECT_EQ(config.getMedals("low", 3), 0);
    EXPECT_EQ(config.getMedals("high", 3), ConfigXml::kMaxCount);
    EXPECT_TRUE(log.contains("gate: medals=\"-4\" lies outside 0 to 100000"));
}

TEST_F(ConfigSectionsTest, ALongGateListAppliedInSlicesEndsAsAppliedAtOnce)
{
    std::string gates;
    // Ids repeat after 2000 entries: g0 to g499 appear twice, first with medals 0 to 499 and again
    // with 2000 to 2499.
    for (int gate = 0; gate < 2500; ++gate)
        gates += "<gate id=\"g" + std::to_string(gate % 2000) + "\" medals=\"" + std::to_string(gate) + "\"/>";
    XMLNode* root = document(wrap("<gates_config><gates>" + gates + "</gates><open_gates_by_watching_ads active=\"true\"/></gates_config>"));
    GatesConfig atOnce;
    atOnce.parse(root);
    GatesConfig sliced;
    // Seeds an older value, so the loop can see that unfinished slices leave it in force.
    sliced.parse(document(wrap(R"(<gates_config><gates><gate id="g1999" medals="5"/></gates></gates_config>)")));

    int slices = 1;
    // True begins a new list and false continues it. The 2500 entries at 1000 a slice take 1000,
    // 1000 and 500, hence three calls. After the second call the new g1999 has already been read,
    // yet the lookup must still answer 5.
    for (bool done = sliced.parseSlice(root, true, 1000); !done; done = sliced.parseSlice(root, false, 1000)) {
        ++slices;
        // until the last slice the former values hold, never a mix
        EXPECT_EQ(sliced.getMedals("g1999", -1), 5);
        EXPECT_EQ(sliced.getMedals("g0", -1), -1);
        EXPECT_FALSE(sliced.openGatesByWatchingAds());
    }
    EXPECT_EQ(slices, 3);
    // g0 covers a repeated id whose two entries fall in different slices, and g2000 an id in
    // neither list, which gives -1 on both sides.
    for (const char* id : {"g0", "g1", "g1999", "g2000"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(sliced.getMedals(id, -1), atOnce.getMedals(id, -1));
    }
    EXPECT_EQ(sliced.getMedals("g1999", -1), 1999) << "the first entry of a repeated id wins across slices";
    EXPECT_TRUE(sliced.openGatesByWatchingAds());

    // a slice begun again starts the list over
    EXPECT_FALSE(sliced.parseSlice(root, true, 1000));
    // Starting over with a document that has no gates finishes at once. Neither the slice left
    // unfinished above nor the previous list may survive it.
    EXPECT_TRUE(sliced.parseSlice(document(wrap("")), true, 1000));
    EXPECT_EQ(sliced.getMedals("g0", -1), -1);
}

TEST_F(ConfigSectionsTest, HardLevelsSkipWhatIsNotAPositiveNumber)
{
    HardLevelsConfig config;
    RecordingLogObserver log;
    config.parse(document(wrap("<hard_levels>3, 7,x,-2,9,12abc,99999999999</hard_levels>")));
    // A leading space is accepted and 12abc counts as 12, while x, -2 and the number too large for
    // 32 bits are left out.
    EXPECT_EQ(config.getLevels(), (std::set<int32_t>{3, 7, 9, 12}));
    EXPECT_TRUE(log.contains("Something is wrong with this part: 'x'."));
    EXPECT_TRUE(log.contains("Something is wrong with this part: '-2'."));

    // the map says which level carries which sequence number
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "2-1"})));
    // Hard levels are listed by their position along the whole map. Index (0, 2) is the third
    // level, and 2-1 follows six levels of the first pack, so it is number 7.
    EXPECT_TRUE(config.isHardLevel(0, 2));
    EXPECT_TRUE(config.isHardLevel(1, 0));
    EXPECT_FALSE(config.isHardLevel(0, 1));
    EXPECT_FALSE(config.isHardLevel(5, 5)) << "no node";
    config.parse(document("<response/>"));
    EXPECT_FALSE(config.isHardLevel(0, 2));
    // The loaded map is shared between tests, so it is emptied again.
    loadEmptyMap();
}

TEST_F(ConfigSectionsTest, StoreBadgesAreFoundByProductId)
{
    RemoteStoreConfig* config = new RemoteStoreConfig();
    config->init();
    // The num attribute is a position in the product family's list of sizes, counted from 0: num 2
    // is hat3 and num 3 is hints5.
    config->parse(document(wrap(R"(<store_config>
        <blue><hint><item num="3" style="1" text="Best value"/><item num="0" text="no style"/></hint></blue>
        <green><hat><item num="1" style="0" text="first"/><item num="2" style="2" text="Fresh"/>
        <item num="2" style="3" text="later"/></hat></green></store_config>)")));
    auto product = [](const char* item) { return PurchaseHelper::makeItemId(item)->getUtf8String(); };
    ASSERT_NE(config->findItemForProduct(product("hat3")), nullptr);
    // Two items name the same hat; the lookup returns the first of them.
    EXPECT_EQ(config->findItemForProduct(product("hat3"))->text, "Fresh");
    EXPECT_EQ(config->findItemForProduct(product("hints4")), nullptr) << "no size 4 in the hint family";
    ASSERT_NE(config->findItemForProduct(product("hints5")), nullptr);
    EXPECT_EQ(config->findItemForProduct(product("hints5"))->style, 1);
    EXPECT_EQ(config->findItemForProduct(product("hints1")), nullptr) << "an item without style is dropped";
    // The whole product id has to match, not just its ending.
    EXPECT_EQ(config->findItemForProduct("other.bundle.hat3"), nullptr);
    // One hint and three hats remain. The repeated hat still counts and style 0 is a valid style;
    // only the hint without a style is gone.
    EXPECT_EQ(config->getBadges().size(), 4u);

    config->parse(document(wrap(R"(<store_config><blue><balloon><item num="0" style="1" text="x"/></balloon></blue></store_config>)")));
    // Each parse replaces the former list and does not add to it.
    EXPECT_EQ(config->getBadges().size(), 1u) << "without green only the blue badges";
    config->parse(nullptr);
    EXPECT_TRUE(config->getBadges().empty());
    config->release();
}

} // namespace
