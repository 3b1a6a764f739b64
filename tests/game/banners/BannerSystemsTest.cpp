/*
 * Checks how banner systems pick their banners out of a configuration, how a record reads its XML
 * element, and how the curtain system rotates, filters and forces banners. Tests build XML from
 * small string helpers, parse it with the fixture and feed the root to a system through
 * cacheWithXMLNode. Whether a curtain banner can be turned to also depends on its picture on disk,
 * so tests create or remove image files to make banners usable or not. Session number and language
 * are read from the fixture's preferences. The last test joins the parts by letting a
 * BannerSystemManager feed two curtains from the cache file.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/banners/BaseBanner.h"
#include "game/banners/BaseBannerSystem.h"
#include "game/banners/CurtainBannerSystem.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One number serves as id and image id, so writeImage(n) supplies the picture of banner n. The
// default body carries a url because selection leaves out a banner without one.
std::string banner(int id, const std::string& attributes, const std::string& body = "<url>https://example.invalid/b</url>")
{
    return "<banner id=\"" + std::to_string(id) + "\" image_id=\"" + std::to_string(id) + "\" " + attributes + ">"
        + body + "</banner>";
}

// Fits a curtain system at location 0, the default of curtainSystem().
std::string curtain(int id, const std::string& extra = "")
{
    return banner(id, "type=\"curtain\" location=\"main_menu\" " + extra);
}

class BannerSystemsTest : public ::testing::Test {
protected:
    BannerSystemsTest()
    {
        // Image files and the cached configuration are written straight into this folder, so it
        // has to exist before any test body runs.
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        preferences = (new Preferences())->init();
    }
    ~BannerSystemsTest() override
    {
        // The single place where objects are released; anything passed to keep() or created by
        // parse() must not be released by a test as well.
        for (ZObject* object : owned)
            object->release();
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // The response element comes first, so the elements of body start at child index 1. The
    // returned root belongs to the document, which stays in owned until the test ends, so nodes
    // remain valid throughout the test.
    XMLNode* parse(const std::string& body)
    {
        auto* document = new XMLDocument();
        document->init();
        const std::string xml = "<remotedata><response>change</response>" + body + "</remotedata>";
        document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
        owned.push_back(document);
        return document->root;
    }

    // Hands the pointer back with its own type, so creating, initialising and registering an
    // object for release fit in one expression.
    template <class System>
    System* keep(System* system)
    {
        owned.push_back(system);
        return system;
    }

    BaseBannerSystem* baseSystem(int32_t type, int32_t location)
    {
        return keep((new BaseBannerSystem())->initWithId(type, location));
    }

    CurtainBannerSystem* curtainSystem(int32_t location = 0)
    {
        return keep((new CurtainBannerSystem())->initWithLocation(location));
    }

    // A decodable picture for the banner's image id.
    static void writeImage(int32_t imageId)
    {
        // Two by two pixels of four bytes give the 16 bytes. A failing ASSERT leaves only this
        // helper; the calling test runs on but is marked as failed.
        ASSERT_TRUE(writePng(bannerImagePath(imageId), 2, 2, std::vector<uint8_t>(16, 200)));
    }

    static std::vector<int32_t> ids(const BaseBannerSystem* system)
    {
        std::vector<int32_t> found;
        for (int32_t i = 0; i < system->banners->count(); ++i)
            found.push_back(system->banners->objectAtIndex(i)->id);
        return found;
    }

    // Sets the number that the forced curtain's schedule depends on, so a test can step through
    // sessions without starting any.
    void setSession(int32_t number)
    {
        preferences->setIntForKey(number, ZString::createWithStdString("PREFS__SESSION_HELPER__CURRENT_SESSION_NUMBER"), false);
    }

    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* preferences = nullptr;
    std::vector<ZObject*> owned;
};

struct SelectionCase {
    const char* name;
    int32_t type;
    int32_t location;
    std::string elements;
    std::vector<int32_t> expected;
};

// No pictures are written here, so hasBanners() of the base system must depend on the list alone.
// The first rows show that location is a comma-separated list compared without trimming: in
// "main_menu, pause_menu" the second entry keeps its blank and doesn't match pause_menu. At
// location 8 a type 4 system takes its type's banners with or without a location, while location 5
// rejects the one without.
TEST_F(BannerSystemsTest, SelectionTakesTheBannersOfTypeAndLocationInDocumentOrder)
{
    const std::string list = banner(1, "type=\"curtain\" location=\"main_menu,pause_menu\"");
    const std::string blank = banner(2, "type=\"curtain\" location=\"main_menu, pause_menu\"");
    const std::string map = banner(3, "type=\"curtain\" location=\"after_load,map_more_games\"");
    const std::string placed = banner(4, "type=\"sponsorship\" location=\"mission\"");
    const std::string unplaced = banner(5, "type=\"sponsorship\"");
    const std::vector<SelectionCase> cases = {
        {"list reaches main menu", 0, 0, list + blank, {1, 2}},
        {"blank after comma misses pause menu", 0, 1, list + blank, {1}},
        {"map more games only at location 4", 0, 4, map, {3}},
        {"map more games not at main menu", 0, 0, map, {}},
        {"any location takes every banner of its type", 4, 8, placed + unplaced + map, {4, 5}},
        {"other locations ignore banners without location", 4, 5, unplaced, {}},
        {"a banner without url is left out", 0, 0, banner(6, "type=\"curtain\" location=\"main_menu\"", "") + list, {1}},
        {"other element names are not looked at", 0, 0, "<item type=\"curtain\" location=\"main_menu\"/>" + list, {1}},
        {"type is compared whole", 0, 0, banner(7, "type=\"curtains\" location=\"main_menu\"") + list, {1}},
        {"no type, no banner", 0, 0, banner(8, "location=\"main_menu\""), {}},
        {"document order", 0, 0, curtain(12) + curtain(7) + curtain(9), {12, 7, 9}},
    };
    for (const SelectionCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new system for each row, so no list is left over from the row before.
        BaseBannerSystem* system = baseSystem(row.type, row.location);
        system->cacheWithXMLNode(parse(row.elements));
        EXPECT_EQ(ids(system), row.expected);
        EXPECT_EQ(system->hasBanners(), !row.expected.empty());
    }
}

TEST_F(BannerSystemsTest, ASecondConfigurationReplacesTheList)
{
    BaseBannerSystem* system = baseSystem(0, 0);
    system->cacheWithXMLNode(parse(curtain(1) + curtain(2)));
    system->cacheWithXMLNode(parse(curtain(3)));
    EXPECT_EQ(ids(system), std::vector<int32_t>({3}));
    // A null root counts as an empty configuration and clears the list instead of keeping the old
    // one.
    system->cacheWithXMLNode(nullptr);
    EXPECT_FALSE(system->hasBanners());
}

TEST_F(BannerSystemsTest, RecordReadsItsElementWithDefaults)
{
    // The attributes type and kind are independent: this banner is of type curtain but of kind
    // sponsorship, and the record's kind follows the latter.
    XMLNode* root = parse(banner(5, "type=\"curtain\" pack_id=\"x\" weight=\"3\" app_code=\"ROPE\" kind=\"sponsorship\"",
                              "<url>https://example.invalid/a</url><text><en>Pull the rope</en><de>Zieh am Seil</de></text>")
        + "<banner><url/></banner><banner kind=\"cross_promo\"><url>u</url></banner><banner kind=\"other\"><url>u</url></banner>"
          "<teaser weight=\"4\" id=\"9\"/>");
    std::vector<BaseBanner*> records;
    // Starts at 1 to pass over the response element, so records[0] is banner 5 and records[4] the
    // teaser.
    for (int32_t i = 1; i < root->getChildren()->count(); ++i) {
        auto* record = new BaseBanner();
        records.push_back(record->initWithXMLNode(root->getChildren()->objectAtIndex(i)));
        owned.push_back(record);
    }
    ASSERT_NE(records[0], nullptr);
    EXPECT_EQ(records[0]->id, 5);
    EXPECT_EQ(records[0]->packId, 0); // does not parse
    EXPECT_EQ(records[0]->weight, 3);
    EXPECT_EQ(records[0]->appCode->getUtf8String(), "ROPE");
    EXPECT_EQ(records[0]->kind, BaseBanner::Sponsorship);
    EXPECT_EQ(records[0]->url->getUtf8String(), "https://example.invalid/a");
    EXPECT_EQ(records[0]->texts->count(), 2);

    EXPECT_EQ(records[1]->id, 0);
    // Missing strings read as empty and not as null, so callers can use url and appCode without a
    // check. localizedText() is different and gives null when there is no text.
    EXPECT_EQ(records[1]->url->getUtf8String(), "");
    EXPECT_EQ(records[1]->appCode->getUtf8String(), "");
    EXPECT_EQ(records[1]->kind, BaseBanner::Other);
    EXPECT_EQ(records[1]->localizedText(), nullptr);
    EXPECT_EQ(records[2]->kind, BaseBanner::CrossPromo);
    EXPECT_EQ(records[3]->kind, BaseBanner::Other);

    ASSERT_NE(records[4], nullptr);
    EXPECT_TRUE(records[4]->notBanner);
    EXPECT_EQ(records[4]->weight, 4);
    // The teaser has id 9 in its XML, but for an element that isn't a banner only the weight is
    // checked to come through and the id stays 0.
    EXPECT_EQ(records[4]->id, 0);
}

TEST_F(BannerSystemsTest, LocalizedTextFallsBackToEnglishOnly)
{
    XMLNode* root = parse(banner(1, "", "<url>u</url><text><en>Pull the rope</en><de>Zieh am Seil</de></text>")
        + banner(2, "", "<url>u</url><text><fr>Tire la corde</fr></text>"));
    auto* both = keep((new BaseBanner())->initWithXMLNode(root->getChildren()->objectAtIndex(1)));
    auto* french = keep((new BaseBanner())->initWithXMLNode(root->getChildren()->objectAtIndex(2)));
    EXPECT_EQ(both->localizedText()->getUtf8String(), "Pull the rope");
    preferences->setStringForKey(ZString::createWithStdString("de"), ZString::createWithStdString("PREFS_LOCALE"), false);
    EXPECT_EQ(both->localizedText()->getUtf8String(), "Zieh am Seil");
    preferences->setStringForKey(ZString::createWithStdString("es"), ZString::createWithStdString("PREFS_LOCALE"), false);
    EXPECT_EQ(both->localizedText()->getUtf8String(), "Pull the rope");
    EXPECT_EQ(french->localizedText(), nullptr);
}

TEST_F(BannerSystemsTest, ImageIsValidOnlyWhenTheFileDecodes)
{
    struct Row {
        const char* name;
        const char* bytes; // null: no file
        bool valid;
    };
    // An empty string is not null, so the second row writes a file of zero bytes while the first
    // leaves none at all.
    const Row rows[] = {{"missing", nullptr, false}, {"empty", "", false}, {"not an image", "GIF89 or so", false}};
    auto* record = keep((new BaseBanner())->initWithXMLNode(parse(curtain(31))->getChildren()->objectAtIndex(1)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes what the previous row wrote, or the row without a file would find an old one.
        std::filesystem::remove(bannerImagePath(31));
        if (row.bytes)
            std::ofstream(bannerImagePath(31), std::ios::binary) << row.bytes;
        // The same record is checked after each change on disk, so validateImage() has to look at
        // the file again and can't rely on its earlier result. It also stores the answer in
        // imageValid.
        EXPECT_EQ(record->validateImage(), 0);
        EXPECT_EQ(record->imageValid, 0);
        EXPECT_EQ(record->createImageElement(false), nullptr);
    }
    writeImage(31);
    EXPECT_EQ(record->validateImage(), 1);
    EXPECT_NE(record->createImageElement(false), nullptr);
}

TEST_F(BannerSystemsTest, CurtainRotatesThroughEligibleBannersOnly)
{
    // Banner 2 gets no picture on purpose, so rotation has something to skip.
    for (int32_t id : {1, 3, 4})
        writeImage(id);
    CurtainBannerSystem* system = curtainSystem();
    EXPECT_EQ(system->currentBanner(), nullptr);
    // On an empty list both ways of switching must return without doing anything.
    system->next();
    system->switchToNextWeighted();
    EXPECT_FALSE(system->hasBanners());

    system->cacheWithXMLNode(parse(curtain(1) + curtain(2) + curtain(3) + curtain(4)));
    EXPECT_TRUE(system->hasSeveralBanners());
    std::vector<int32_t> forwards;
    for (int i = 0; i < 4; ++i) {
        system->next();
        forwards.push_back(system->currentBanner()->id);
    }
    // Starting on 1, next() passes over 2 to 3, goes to 4, wraps to 1 and arrives at 3 again. The
    // two steps back then give 1 and, wrapping the other way, 4.
    EXPECT_EQ(forwards, std::vector<int32_t>({3, 4, 1, 3})); // 2 has no picture
    system->previous();
    system->previous();
    EXPECT_EQ(system->currentBanner()->id, 4);

    system->setFilter([](BaseBanner* banner) { return banner->id != 4; });
    EXPECT_EQ(system->currentBanner()->id, 1); // moved off the filtered one
    system->setFilter([](BaseBanner* banner) { return banner->id == 3; });
    // One eligible banner is enough for hasBanners(), while turning needs at least two.
    EXPECT_TRUE(system->hasBanners());
    EXPECT_FALSE(system->hasSeveralBanners());
    // one usable banner: nothing turns, not even off the filtered one
    EXPECT_EQ(system->currentBanner()->id, 1);
    system->next();
    EXPECT_EQ(system->currentBanner()->id, 1);
}

// A new configuration keeps the index as long as it fits: index 2 points at banner 3 in both
// lists. When the list shrinks to one entry, 2 is out of range and the index goes back to 0. No
// picture is needed for currentBanner() here.
TEST_F(BannerSystemsTest, CurtainIndexComesBackIntoRangeAfterADroppingConfiguration)
{
    CurtainBannerSystem* system = curtainSystem();
    system->cacheWithXMLNode(parse(curtain(1) + curtain(2) + curtain(3)));
    system->index = 2;
    system->cacheWithXMLNode(parse(curtain(1) + curtain(5) + curtain(3)));
    EXPECT_EQ(system->currentBanner()->id, 3);
    system->cacheWithXMLNode(parse(curtain(5)));
    EXPECT_EQ(system->currentBanner()->id, 5);
    EXPECT_EQ(system->index, 0);
}

TEST_F(BannerSystemsTest, WeightedSwitchNeverLandsOnWeightZero)
{
    for (int32_t id : {1, 2, 3})
        writeImage(id);
    CurtainBannerSystem* system = curtainSystem();
    // With weights 0 and 2 only banner 2 can be chosen, so the outcome is certain and each switch,
    // even one made from banner 2 itself, ends there.
    system->cacheWithXMLNode(parse(curtain(1, "weight=\"0\"") + curtain(2, "weight=\"2\"")));
    for (int i = 0; i < 3; ++i) {
        system->switchToNextWeighted();
        EXPECT_EQ(system->currentBanner()->id, 2);
    }
    system->cacheWithXMLNode(parse(curtain(1, "weight=\"0\"") + curtain(3, "weight=\"0\"")));
    // Set to 1 so that staying put can be told from falling back to the first banner.
    system->index = 1;
    system->switchToNextWeighted(); // nothing of positive weight: stays
    EXPECT_EQ(system->index, 1);
}

class CountingCurtainDelegate : public CurtainBannerSystemDelegate {
public:
    // Keeps each call's value in order, so a test sees both how often the system reported and what
    // it said.
    void onCurtainBannersUpdated(bool several) override { told.push_back(several); }
    std::vector<bool> told;
};

// The delegate is told once per configuration. Banner 3 has no picture, so the first list counts
// as a single usable banner; in the second both pictures exist.
TEST_F(BannerSystemsTest, CurtainTellsItsDelegateWhetherSeveralBannersAreUsable)
{
    writeImage(1);
    writeImage(2);
    CountingCurtainDelegate delegate;
    CurtainBannerSystem* system = curtainSystem();
    system->setDelegate(&delegate);
    system->cacheWithXMLNode(parse(curtain(1) + curtain(3)));
    system->cacheWithXMLNode(parse(curtain(1) + curtain(2)));
    EXPECT_EQ(delegate.told, std::vector<bool>({false, true}));
}

TEST_F(BannerSystemsTest, ForceShowPicksTheFirstListedBannerInConfigurationOrder)
{
    for (int32_t id : {7, 12})
        writeImage(id);
    CurtainBannerSystem* system = curtainSystem();
    // The forceshow list says 7 before 12, but the configuration has 12 before 7, and the
    // configuration's order wins. Banner 3 comes first of all but isn't listed.
    system->cacheWithXMLNode(parse(curtain(3) + curtain(12) + curtain(7) + "<forceshow id=\"40\">7,12</forceshow>"
        + "<bms_game_parameter_curtain_sessions>3</bms_game_parameter_curtain_sessions>"));
    EXPECT_EQ(system->forceShowId, 40);
    EXPECT_EQ(system->forcedBannerId, 12);
    EXPECT_EQ(system->curtainSessions, 3);

    // a list naming nothing known, and no period: both kept
    system->cacheWithXMLNode(parse(curtain(3) + curtain(12) + "<forceshow id=\"41\">70, 12</forceshow>"));
    EXPECT_EQ(system->forceShowId, 40);
    EXPECT_EQ(system->forcedBannerId, 12);
    EXPECT_EQ(system->curtainSessions, 3);

    // Asking for the forced banner has effects: it marks the banner as shown and makes it the
    // current one.
    BaseBanner* forced = system->forcedBanner();
    ASSERT_NE(forced, nullptr);
    EXPECT_EQ(forced->id, 12);
    EXPECT_TRUE(forced->shown);
    EXPECT_EQ(system->currentBanner(), forced);
    system->markForceShown();
    // Once marked, the banner is withheld until reset(), which the manager calls at each session
    // start.
    EXPECT_EQ(system->forcedBanner(), nullptr);
    system->reset();
    EXPECT_NE(system->forcedBanner(), nullptr);

    std::filesystem::remove(bannerImagePath(12));
    EXPECT_EQ(system->forcedBanner(), nullptr); // no picture, not forced
}

// Session 1 never forces. From session 2 on the banner is due every period sessions, so a period
// of 3 gives 2, 5 and 8, and a period of 1 gives each session. A period of 0 means once, in
// session 2.
TEST_F(BannerSystemsTest, ForcedBannerIsDueInTheSessionsOfItsPeriod)
{
    writeImage(5);
    struct Row {
        int32_t period;
        std::vector<int32_t> due; // among sessions 1 to 9
    };
    const Row rows[] = {{0, {2}}, {1, {2, 3, 4, 5, 6, 7, 8, 9}}, {3, {2, 5, 8}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.period);
        CurtainBannerSystem* system = curtainSystem();
        EXPECT_FALSE(system->shouldForceShow()); // nothing forced yet
        system->cacheWithXMLNode(parse(curtain(5) + "<forceshow>5</forceshow><bms_game_parameter_curtain_sessions>"
            + std::to_string(row.period) + "</bms_game_parameter_curtain_sessions>"));
        std::vector<int32_t> due;
        for (int32_t session = 1; session <= 9; ++session) {
            setSession(session);
            // Clears the mark that markForceShown() left in the session before; without it only
            // the first due session would be found.
            system->reset();
            if (system->shouldForceShow()) {
                due.push_back(session);
                system->markForceShown();
                EXPECT_FALSE(system->shouldForceShow()); // once per session
            }
        }
        EXPECT_EQ(due, row.due);
    }
}

// The period of sessions is a count: one past its range is clamped with a line naming it.
TEST_F(BannerSystemsTest, CurtainSessionsOutsideTheirRangeAreClamped)
{
    const struct {
        const char* written;
        int32_t period;
        // Null means that no line may be logged; otherwise this is a part the logged line must
        // contain.
        const char* line;
    } cases[] = {
        {"4", 4, nullptr},
        {"-1", 0, "bms_game_parameter_curtain_sessions=\"-1\" lies outside 0 to 100000; 0 is used"},
        {"-2147483649", 0, "lies outside 0 to 100000; 0 is used"},
        {"4294967297", 100000, "=\"4294967297\" lies outside 0 to 100000; 100000 is used"},
        {"many", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        CurtainBannerSystem* system = curtainSystem();
        // Made before the configuration is fed, as the line is logged while parsing.
        RecordingLogObserver log;
        system->cacheWithXMLNode(parse(curtain(5) + "<bms_game_parameter_curtain_sessions>" + c.written
            + "</bms_game_parameter_curtain_sessions>"));
        EXPECT_EQ(system->curtainSessions, c.period);
        EXPECT_EQ(log.contains("lies outside"), c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
    }
}

// The two curtains share a type and differ only in location, so each must get its own part of the
// same file: banners 1 and 2 for main_menu, 3 for pause_menu. They are registered before the load
// and fed by it, without any request.
TEST_F(BannerSystemsTest, ManagerFeedsARegisteredCurtainTheCachedConfiguration)
{
    NX3::registerEventBus(NX3::Services::instance());
    writeImage(2);
    const std::string xml = "<remotedata><response>change</response>" + curtain(1) + curtain(2)
        + banner(3, "type=\"curtain\" location=\"pause_menu\"") + "</remotedata>";
    BannerSystemManager manager; // empties outdated banner files first
    std::ofstream(ZNative::getCachesDirectoryString() + "/banner_config.xml", std::ios::binary) << xml;
    CurtainBannerSystem* menu = curtainSystem(0);
    CurtainBannerSystem* pause = curtainSystem(1);
    manager.registerBannerSystem(menu);
    manager.registerBannerSystem(pause);
    manager.loadCachedConfiguration(ZString::createWithStdString("store"));
    EXPECT_EQ(manager.getBannerSystem(0, 0), menu);
    EXPECT_EQ(ids(menu), std::vector<int32_t>({1, 2}));
    EXPECT_EQ(ids(pause), std::vector<int32_t>({3}));
    // The current banner may be one without a picture; a missing picture only keeps rotation from
    // turning to it.
    ASSERT_EQ(menu->currentBanner()->id, 1);
    EXPECT_FALSE(menu->hasSeveralBanners()); // only banner 2 has its picture
}

} // namespace
