/*
 * Drives the daily, more-games, sponsorship and sibling-game banner systems end to end against a
 * local HTTPS server. A test hands a system the root of a parsed reply through `cacheWithXMLNode`,
 * runs queued tasks so that downloads can finish, then checks the system's fields, the request
 * lines the server saw, the files on disk and the stored preferences. The fixture sets
 * process-wide state (services, feeder address, reachability, certificate file, standard store)
 * before each test and puts it back afterwards. Systems are created inside the tests and released
 * there, before the fixture takes that shared state down.
 */
#include "game/banners/BannerFiles.h"
#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/DailyBannerSystem.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/MoreGamesBannerSystem.h"
#include "game/banners/Sponsorship.h"
#include "game/banners/SponsorshipSystem.h"
#include "game/shell/GameEvents.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// A daily, more-games, sponsorship or sibling-game system against the fake feeder on
/// loopback TLS, with its own preferences and caches folder.
class FeederBannerSystemsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the server's port is known and the
    // temporary home is in place before the caches folder is looked up.
    FeederBannerSystemsTest()
    {
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        NX3::registerEventBus(NX3::Services::instance());
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // Emptied first, because a pack file left on disk changes what a system does: it may count
        // as downloaded and suppress the very request a test waits for.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        preferences = (new Preferences())->init();
        BannerSystemManager::setFeederAddress("https://127.0.0.1:" + std::to_string(server.port()));
        // One listed answer serves repeated requests: the sponsorship test fetches packs 4 and 6
        // from this single entry. A test that needs other content routes the same path again.
        server.route("/feeder/packs", {TestHttpServer::response(200, "pack bytes")});
        server.route("/feeder/events", {TestHttpServer::response(200, "")});
    }

    ~FeederBannerSystemsTest() override
    {
        // The promotion test installs a lambda that refers to one of its local variables. That
        // variable is gone by now, so the hook must be replaced before anything can call it again.
        BannerPlayerFacts::completedLevels = [] { return 0; };
        preferences->release();
        for (XMLDocument* document : documents)
            document->release();
        // From here on the process-wide settings are undone, since they would otherwise carry over
        // into the next test. The server member is destroyed only after this body, so it still
        // exists while the services are released.
        NX3::PropertyStore::setStandard(nullptr);
        BannerSystemManager::setFeederAddress("");
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
    }

    /// The root of a feeder reply; the document lives to the end of the test.
    XMLNode* config(const std::string& body)
    {
        // The response element is always child 0 of the root, so the first element of `body` is
        // child 1. Tests that pick a banner node by hand rely on that index.
        const std::string xml = "<remotedata><response>change</response>" + body + "</remotedata>";
        auto* document = new XMLDocument();
        document->init();
        document->parseData(ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()),
            static_cast<int32_t>(xml.size())));
        // The returned root belongs to the document, so the document is kept here and released in
        // the destructor. Releasing it at once would leave the caller with a dangling node.
        documents.push_back(document);
        return document->root;
    }

    /// Runs the loader's answers until `done` holds (or a generous limit).
    template <typename Done>
    void runUntil(Done done)
    {
        // Reaching the limit of 2000 rounds is not reported as a failure. The caller has to check
        // its condition again afterwards, or a timeout goes unnoticed.
        for (int i = 0; i < 2000 && !done(); ++i)
            threads->runOneTask(true);
    }

    std::vector<std::string> requestsFor(const std::string& path) const
    {
        std::vector<std::string> lines;
        for (const std::string& request : server.requests()) {
            // Keeps only the request line, query string included, which lets tests compare whole
            // lines such as "GET /feeder/packs?id=10 HTTP/1.1".
            const std::string line = request.substr(0, request.find("\r\n"));
            // A match at position 0 is a prefix match, so `path` also finds requests that carry a
            // query after it.
            if (line.find("GET " + path) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    void waitForRequests(const std::string& path, size_t count)
    {
        // Waits for at least `count` requests, not exactly that many; tests compare the full list
        // afterwards to catch extra ones.
        runUntil([&] { return requestsFor(path).size() >= count; });
        // the answer arrives on the main thread after the request line
        for (int i = 0; i < 50; ++i)
            threads->runOneTask(false);
    }

    // An output stream creates no folders and its failure is not reported here, so the target
    // folder must exist beforehand.
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // A missing key reads as 0, so an expectation of 0 holds both for a stored zero and for a key
    // that was never written.
    int prefInt(const char* key) { return preferences->getIntForKey(ZString::createWithCString(key), 0); }
    std::string prefString(const char* key)
    {
        // A missing key and a stored empty text both come back as "", so expecting "" means that
        // nothing is listed, not that the key is absent.
        ZString* value = preferences->getStringForKey(ZString::createWithCString(key), nullptr);
        return value ? value->getUtf8String() : "";
    }

    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* preferences = nullptr;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    TestHttpServer server {true};
    std::vector<XMLDocument*> documents;
};

// Only id, pack and weight vary, so a difference between two daily banners in a test can come from
// nothing else.
std::string dailyBanner(int id, int packId, int weight)
{
    return "<banner id=\"" + std::to_string(id) + "\" type=\"daily_gift\" location=\"main_menu\" pack_id=\""
        + std::to_string(packId) + "\" weight=\"" + std::to_string(weight) + "\"><url>https://example.invalid/d</url></banner>";
}

} // namespace

TEST_F(FeederBannerSystemsTest, TheHeaviestDailyBannerIsChosenTheFirstAmongEquals)
{
    auto* daily = (new DailyBannerSystem())->init();
    // Weights 5, 5 and 4: banners 1 and 2 tie for the heaviest and the earlier one wins. Only its
    // pack, 10, may be requested; packs 11 and 12 of the losers are not.
    daily->cacheWithXMLNode(config(dailyBanner(1, 10, 5) + dailyBanner(2, 11, 5) + dailyBanner(3, 12, 4)));
    ASSERT_NE(daily->currentBanner, nullptr);
    EXPECT_EQ(daily->currentBanner->id, 1);
    waitForRequests("/feeder/packs", 1);
    EXPECT_EQ(requestsFor("/feeder/packs"), std::vector<std::string>({"GET /feeder/packs?id=10 HTTP/1.1"}));
    runUntil([&] { return daily->isPackDownloaded(); });
    EXPECT_TRUE(daily->isPackDownloaded());

    daily->markCurrentActivated();
    EXPECT_EQ(prefInt("PREFS_LAST_DAILY_BANNER_ACTIVATED"), 1);
    // A reply without banners drops the current one, and the pack then no longer counts as
    // downloaded even though it was fetched a moment ago.
    daily->cacheWithXMLNode(config(""));
    EXPECT_EQ(daily->currentBanner, nullptr);
    EXPECT_FALSE(daily->isPackDownloaded());
    daily->release();
}

TEST_F(FeederBannerSystemsTest, AReplacedDailyPackIsDeletedAtTheNextStart)
{
    auto* daily = (new DailyBannerSystem())->init();
    daily->cacheWithXMLNode(config(dailyBanner(1, 10, 1)));
    EXPECT_EQ(prefString("PREFS_PENDING_REMOVING_PACKS"), "");
    // This test never runs the loader's answers, so the pack file is written by hand to give the
    // later deletion something to remove.
    touch(DailyBannerSystem::packPath(10));
    // pack 10 stays in use by another banner: not queued
    daily->cacheWithXMLNode(config(dailyBanner(2, 11, 3) + dailyBanner(3, 10, 1)));
    EXPECT_EQ(prefString("PREFS_PENDING_REMOVING_PACKS"), "");
    // Now no banner names pack 10 any more, so it is queued. The previous reply made banner 2
    // current as well, but banner 3 still named pack 10 there.
    daily->cacheWithXMLNode(config(dailyBanner(2, 11, 3)));
    EXPECT_EQ(prefString("PREFS_PENDING_REMOVING_PACKS"), "10");
    EXPECT_TRUE(exists(DailyBannerSystem::packPath(10))) << "deleted only at the next start";
    daily->release();

    // A second system on the same preferences stands for the next start: its `init` deletes the
    // queued files and clears the list.
    auto* next = (new DailyBannerSystem())->init();
    EXPECT_FALSE(exists(DailyBannerSystem::packPath(10)));
    EXPECT_EQ(prefString("PREFS_PENDING_REMOVING_PACKS"), "");
    next->release();
}

TEST_F(FeederBannerSystemsTest, AnActivatedDailyPackOnDiskIsNotFetchedAgain)
{
    // Preference and pack file must both be in place before the system is created, because `init`
    // itself sends the report for banner 7.
    preferences->setIntForKey(7, ZString::createWithCString("PREFS_LAST_DAILY_BANNER_ACTIVATED"), false);
    touch(DailyBannerSystem::packPath(20));
    auto* daily = (new DailyBannerSystem())->init();
    // each start reports the last seen banner
    waitForRequests("/feeder/events", 1);
    EXPECT_EQ(requestsFor("/feeder/events"), std::vector<std::string>({"GET /feeder/events?banner=7 HTTP/1.1"}));
    // Awaited separately from the request: the server seeing the line does not yet mean that the
    // answer was handled and the id recorded as sent.
    runUntil([&] { return prefInt("PREFS_LAST_DAILY_BANNER_SENDED") == 7; });
    EXPECT_EQ(prefInt("PREFS_LAST_DAILY_BANNER_SENDED"), 7);

    daily->cacheWithXMLNode(config(dailyBanner(7, 20, 1)));
    // Nothing is expected to happen, so there is no condition to wait for. These turns give an
    // unwanted pack request a chance to show up before the list is checked.
    for (int i = 0; i < 20; ++i)
        threads->runOneTask(false);
    EXPECT_TRUE(requestsFor("/feeder/packs").empty());
    daily->release();
}

// Lighter banners come first here, whereas the daily system prefers the heaviest. Ids are given by
// position, starting at 1, so weights 3, 1, 2 belong to ids 1, 2, 3 and ascending weight yields
// ids 2, 3, 1. The second row gives 2, 1, 3: ids 1 and 3 tie at weight 2 and must keep their
// order, which an unstable sort would not guarantee.
TEST_F(FeederBannerSystemsTest, MoreGamesBannersComeLightestFirstKeepingTheirOrderAmongEquals)
{
    struct Row {
        const char* name;
        std::vector<int> weights;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {"weights 3, 1, 2 come out 1, 2, 3", {3, 1, 2}, {2, 3, 1}},
        {"equal weights keep their order", {2, 1, 2}, {2, 1, 3}},
    };
    for (const Row& row : rows) {
        std::string body;
        for (size_t i = 0; i < row.weights.size(); ++i) {
            body += "<banner id=\"" + std::to_string(i + 1) + "\" type=\"more_games\" location=\"main_menu\" weight=\""
                + std::to_string(row.weights[i]) + "\" pack_id=\"" + std::to_string(40 + i)
                + "\"><url>https://example.invalid/m</url></banner>";
        }
        auto* system = new MoreGamesBannerSystem();
        system->initWithId(2, 0);
        system->cacheWithXMLNode(config(body));
        std::vector<int> ids;
        for (int32_t i = 0; i < system->banners->count(); ++i)
            ids.push_back(system->banners->objectAtIndex(i)->id);
        EXPECT_EQ(ids, row.ids) << row.name;
        EXPECT_TRUE(system->pendingPacks.empty()) << row.name << ": type 2 fetches no packs";
        // Looking up by id must be unaffected by the sorting: id 2 is the second banner of the
        // reply wherever it ended up in the list.
        EXPECT_EQ(system->bannerWithId(2)->weight, row.weights[1]) << row.name;
        EXPECT_EQ(system->bannerWithId(9), nullptr) << row.name;
        system->release();
    }
    EXPECT_TRUE(requestsFor("/feeder/packs").empty());
}

// Type 8 is never registered in this product; its system is driven directly.
TEST_F(FeederBannerSystemsTest, MoreGamesWithPacksFetchesAndUnpacksTheMissingPacksOneAtATime)
{
    const std::string zip = (freshTestFolder() / "more.zip").string();
    ASSERT_TRUE(writeTestZip(zip, {{"image.png", "picture"}, {"icon.jpg", "icon"}}));
    std::ifstream in(zip, std::ios::binary);
    // Replaces the fixture's plain answer with a real archive, read in binary mode and character
    // by character so that no byte is changed or skipped.
    server.route("/feeder/packs", {TestHttpServer::response(200, std::string(std::istreambuf_iterator<char>(in), {}))});
    // pack 51 is complete on disk already
    touch(MoreGamesBannerSystem::extractedPath(51, "image", ".jpeg"));
    // The extensions differ on purpose from those in the archive: pack 51 counts as complete with
    // a .jpeg image and a .png icon.
    touch(MoreGamesBannerSystem::extractedPath(51, "icon", ".png"));

    auto* system = new MoreGamesBannerSystem();
    system->initWithId(8, 0);
    EXPECT_FALSE(system->hasBanners());
    system->cacheWithXMLNode(config(
        "<banner id=\"1\" type=\"more_games_with_pack\" location=\"main_menu\" pack_id=\"50\"><url>u</url></banner>"
        "<banner id=\"2\" type=\"more_games_with_pack\" location=\"main_menu\" pack_id=\"51\"><url>u</url></banner>"));
    // The pending list empties only once pack 50 has been dealt with, so the unpacked files can be
    // checked right after this. The single request proves that pack 51 was left out.
    runUntil([&] { return system->pendingPacks.empty(); });
    EXPECT_EQ(requestsFor("/feeder/packs"), std::vector<std::string>({"GET /feeder/packs?id=50 HTTP/1.1"}));
    EXPECT_TRUE(system->hasBanners());
    EXPECT_EQ(readFileBytes(MoreGamesBannerSystem::extractedPath(50, "image", ".png")), "picture");
    EXPECT_EQ(readFileBytes(MoreGamesBannerSystem::extractedPath(50, "icon", ".jpg")), "icon");
    EXPECT_TRUE(exists(MoreGamesBannerSystem::extractedPath(50, "icon", ".png"))) << "an entry it lacks: an empty file";
    system->release();
}

namespace {

// The banner id stays 31 whatever the arguments, so the campaigns in these tests differ by pack id
// alone. The video id 9000000000 does not fit in 32 bits, which checks that it is read into a
// wider type.
std::string sponsorshipBanner(int packId, const std::string& location = "sponsorship,main_menu")
{
    return "<banner id=\"31\" type=\"sponsorship\" location=\"" + location + "\" pack_id=\"" + std::to_string(packId)
        + "\" video_id=\"9000000000\"><url>https://sponsor.example.test/</url><additional_info>hints 3</additional_info>"
          "<text><en>Sponsored</en><fr>Parraine</fr></text></banner>";
}

// Counts the notifications, so a test can tell a repeated call from a single one.
class PackEvents : public SponsorshipSystem::Delegate {
public:
    void onSponsorshipPackReady() override { ++ready; }
    void onSponsorshipPackRemoved() override { ++removed; }
    int ready = 0;
    int removed = 0;
};

} // namespace

TEST_F(FeederBannerSystemsTest, TheSponsorshipRecordReadsItsBanner)
{
    XMLNode* root = config(sponsorshipBanner(4));
    Sponsorship* record = Sponsorship::initWithXMLNode(root->getChildren()->objectAtIndex(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, 31);
    EXPECT_EQ(record->packId, 4);
    EXPECT_EQ(record->videoId, 9000000000);
    EXPECT_EQ(record->url->getUtf8String(), "https://sponsor.example.test/");
    EXPECT_EQ(record->additionalInfo->getUtf8String(), "hints 3");
    EXPECT_EQ(record->texts->count(), 2);
    // Reading the record also stores its pack id as the active one; no other system has run in
    // this test.
    EXPECT_EQ(prefInt("PREFS_ACTIVE_SPONSORSHIP_PACK"), 4);

    // A node is refused when it has no pack id, when its type is not sponsorship, or when the
    // element is not a banner.
    const char* refused[] = {
        "<banner id=\"1\" type=\"sponsorship\" location=\"sponsorship\"><url>u</url></banner>",
        "<banner id=\"1\" type=\"curtain\" location=\"sponsorship\" pack_id=\"3\"><url>u</url></banner>",
        "<other type=\"sponsorship\" pack_id=\"3\"/>",
    };
    for (const char* xml : refused)
        EXPECT_EQ(Sponsorship::initWithXMLNode(config(xml)->getChildren()->objectAtIndex(1)), nullptr) << xml;
}

TEST_F(FeederBannerSystemsTest, SponsorshipConfigurationsMoveThePacks)
{
    auto* system = (new SponsorshipSystem())->initWithLocation(5);
    PackEvents events;
    // The system gets a plain pointer to a local object, so it is released at the end of the test
    // while `events` is still alive.
    system->delegate = &events;

    // a new campaign: its pack is fetched, then the delegate hears it is ready
    system->cacheWithXMLNode(config(sponsorshipBanner(4)));
    ASSERT_NE(system->current, nullptr);
    runUntil([&] { return events.ready == 1; });
    EXPECT_TRUE(exists(SponsorshipSystem::packPath(4)));
    EXPECT_EQ(requestsFor("/feeder/packs").size(), 1u);

    // the same pack id again: nothing deleted, nothing fetched, ready at once
    system->cacheWithXMLNode(config(sponsorshipBanner(4)));
    // Checked without running any task, so the ready call for a pack already on disk must come
    // from inside `cacheWithXMLNode`.
    EXPECT_EQ(events.ready, 2);
    EXPECT_EQ(events.removed, 0);
    EXPECT_EQ(requestsFor("/feeder/packs").size(), 1u);

    // another campaign: the old pack goes at once, the new one is fetched
    system->cacheWithXMLNode(config(sponsorshipBanner(6)));
    EXPECT_EQ(events.removed, 1);
    EXPECT_FALSE(exists(SponsorshipSystem::packPath(4)));
    runUntil([&] { return events.ready == 3; });
    EXPECT_TRUE(exists(SponsorshipSystem::packPath(6)));

    // a sponsorship banner that does not list the "sponsorship" location counts as none
    system->cacheWithXMLNode(config(sponsorshipBanner(8, "sponsorships,main_menu")));
    EXPECT_EQ(system->current, nullptr);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(events.removed, 2);
    EXPECT_FALSE(exists(SponsorshipSystem::packPath(6)));
    EXPECT_EQ(prefInt("PREFS_ACTIVE_SPONSORSHIP_PACK"), 0);
    EXPECT_EQ(prefInt("PREFS_PENDING_REMOVING_SPONSORSHIP_PACK"), 0);

    // frozen: a new campaign changes nothing
    system->frozen = true;
    system->cacheWithXMLNode(config(sponsorshipBanner(9)));
    EXPECT_EQ(system->current, nullptr);
    // The two requests are those for packs 4 and 6; pack 9 adds none.
    EXPECT_EQ(requestsFor("/feeder/packs").size(), 2u);
    system->release();
}

namespace {

const char kIronfrayBanner[] =
    "<banner id=\"77\" type=\"no_media\" code=\"ironfray\"><url>https://ironfray.example.test/</url></banner>";

} // namespace

TEST_F(FeederBannerSystemsTest, TheSiblingGameBannerAndItsParametersAreRead)
{
    double now = 1000.0;
    // The clock is passed in as a function that reads the local `now`, so a test can move time
    // without waiting. The system must be released before that variable goes out of scope.
    auto* system = (new IronfrayBannerSystem())->init([&] { return now; });
    EXPECT_FALSE(system->available);
    // Three banners carry the same code: 5 has an empty url, 77 is taken and 78 comes too late.
    // The three parameters cover a nested element, an empty one that leaves the default of 2, and
    // a text that reads as 0.
    system->cacheWithXMLNode(config(
        "<banner id=\"5\" type=\"no_media\" code=\"ironfray\"><url></url></banner>" + std::string(kIronfrayBanner)
        + "<banner id=\"78\" type=\"no_media\" code=\"ironfray\"><url>https://second.example.test/</url></banner>"
          "<params><nested><bms_game_parameter_ironfray_required_levels>7</bms_game_parameter_ironfray_required_levels>"
          "</nested></params><bms_game_parameter_ironfray_max_impressions_per_day></bms_game_parameter_ironfray_max_impressions_per_day>"
          "<bms_game_parameter_ironfray_max_impressions_per_lifetime>many</bms_game_parameter_ironfray_max_impressions_per_lifetime>"));
    EXPECT_TRUE(system->available);
    EXPECT_EQ(system->bannerId, 77) << "an empty url is skipped, the first other one kept";
    EXPECT_EQ(system->url->getUtf8String(), "https://ironfray.example.test/");
    EXPECT_EQ(system->requiredLevels, 7) << "a nested parameter counts";
    EXPECT_EQ(system->maxImpressionsPerDay, 2) << "empty text keeps the default";
    EXPECT_EQ(system->maxImpressionsPerLifetime, 0) << "a text that is no number";

    // An empty reply also resets the parameters: the required levels fall from 7 back to the
    // default 3 instead of keeping the last value.
    system->cacheWithXMLNode(config(""));
    EXPECT_FALSE(system->available);
    EXPECT_EQ(system->url, nullptr);
    EXPECT_EQ(system->requiredLevels, 3);
    system->release();
}

// Takes the limits one at a time: completed levels, one impression per session, five wins since
// the last impression, two impressions per day and the lifetime total. Before a limit is tested
// the earlier ones are satisfied again, so each refusal has a single cause. Keep that order when
// adding steps.
TEST_F(FeederBannerSystemsTest, TheSiblingGamePromotionKeepsItsLimits)
{
    double now = 1000000.0;
    int completed = 2;
    BannerPlayerFacts::completedLevels = [&] { return completed; };
    auto* system = (new IronfrayBannerSystem())->init([&] { return now; });
    system->cacheWithXMLNode(config(kIronfrayBanner));
    NX3::EventBus& bus = *NX3::getEventBus();
    // Only result 0 counts as a win; the loop over 1 to 4 below shows that the other outcomes do
    // not advance the count.
    const auto win = [&](int32_t result) { bus.post(Events::Game::LevelCompleted {result, 0, 0}); };
    const auto newSession = [&] { bus.post(Events::SessionStart {}); };

    EXPECT_FALSE(system->isAvailableNow()) << "2 completed levels";
    completed = 3;
    EXPECT_TRUE(system->isAvailableNow()) << "3 completed levels, no impression yet";

    // a repeated full showing records nothing; the first one and the button do
    bus.post(Events::IronfrayCrossPromoShown {1, 0});
    EXPECT_TRUE(system->isAvailableNow());
    bus.post(Events::IronfrayCrossPromoShown {0, 1});
    EXPECT_FALSE(system->isAvailableNow()) << "one per session";
    newSession();
    EXPECT_FALSE(system->isAvailableNow()) << "no level won since";
    for (int32_t other : {1, 2, 3, 4})
        win(other);
    for (int i = 0; i < 4; ++i)
        win(0);
    EXPECT_FALSE(system->isAvailableNow()) << "4 wins; the other outcomes count nothing";
    win(0);
    EXPECT_TRUE(system->isAvailableNow()) << "5 wins";

    bus.post(Events::IronfrayCrossPromoButtonShown {});
    newSession();
    // A new session and five more wins satisfy the other conditions, so only the daily limit can
    // refuse here. Both impressions were recorded at time 1000000.
    for (int i = 0; i < 5; ++i)
        win(0);
    EXPECT_FALSE(system->isAvailableNow()) << "two in this 24-hour window";
    // The window is left only when more than 86400 seconds have passed: at 1086400 it still holds,
    // at 1086401 a new one begins.
    now += 86400.0;
    EXPECT_FALSE(system->isAvailableNow()) << "exactly a day later the window stays";
    now += 1.0;
    EXPECT_TRUE(system->isAvailableNow()) << "one second more starts a new window";

    // Written behind the system's back, which works because the stored total is consulted at the
    // time of the check and not just at `init`.
    preferences->setIntForKey(1000, ZString::createWithCString("PREFS_IFRAY_CROSS_PROMO_TIMES_SHOWN_LIFE_TIME"), false);
    EXPECT_FALSE(system->isAvailableNow()) << "1000 in all";
    system->release();
}
