/*
 * Mission sponsor banners are driven here with hand-built XML replies, while a loopback server
 * hands out the picture packs. A test calls servePack() first when a download is expected, then
 * reply(), and then looks at three results: the sponsor object, the pack file and the pack id kept
 * in Preferences. Downloads move on as runUntil() runs the thread manager's tasks, so a wait has
 * to name the state it waits for. The last test uses the same server and task loop for LoaderEx
 * alone, to check who keeps a loader and its callback alive.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/progression/missions/MissionBannerSystem.h"
#include "game/progression/missions/MissionSponsor.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/LoaderEx.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/TestZip.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pictures a pack must hold to count as ready. The order matters to the tests: the last name,
// mission_popup.png, is the one left out when an incomplete pack is served.
const char* const kPictures[] = {"banner_big.png", "banner_small.png", "bottom_banner_char.png",
                                 "bottom_banner_edge.png", "bottom_banner_tile.png", "mission_popup.png"};

// Both arguments are pasted in unescaped, so callers write the quotes themselves: pack_id="3"
// gives a mission banner element with that attribute and an empty body.
std::string banner(const std::string& attributes, const std::string& inside = "")
{
    return "<banner type=\"mission\" " + attributes + ">" + inside + "</banner>";
}

/// The feeder on the loopback server; packs are served at /feeder/packs.
class MissionSponsorTest : public MissionsTest {
protected:
    void SetUp() override
    {
        MissionsTest::SetUp();
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // A pack left by an earlier test would make packExists() true at once, and reply() would
        // stop waiting before anything was downloaded.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        BannerSystemManager::setFeederAddress("https://127.0.0.1:" + std::to_string(server.port()));
        system = new MissionBannerSystem();
        system->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
    }

    void TearDown() override
    {
        // The system goes first, while the feeder address, the certificate file and the thread
        // manager it worked with are still set.
        system->release();
        BannerSystemManager::setFeederAddress("");
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
        ZAutoreleasePool::drain();
        MissionsTest::TearDown();
    }

    /// Serves a pack with the pictures named.
    void servePack(const std::vector<std::string>& pictures)
    {
        // The contents are plain text on purpose: readiness is expected to depend on which names
        // are in the pack, not on pictures that decode.
        std::vector<TestZipEntry> entries;
        for (const std::string& name : pictures)
            entries.push_back({name, "not a picture", true});
        // The process id keeps test processes running side by side from writing the same file.
        const std::string path = (std::filesystem::temp_directory_path() / ("mission-pack-" + std::to_string(::getpid()))).string();
        ASSERT_TRUE(writeTestZip(path, entries));
        // The response holds the bytes read here, so the file can be removed straight after.
        server.route("/feeder/packs", {TestHttpServer::response(200, readFileBytes(path))});
        std::filesystem::remove(path);
    }

    /// A reply with the banners; when it starts a download, that runs to its end.
    void reply(const std::string& banners, bool download = false)
    {
        system->cacheWithXMLNode(document("<remotedata>" + banners + "</remotedata>"));
        // The wait ends as soon as the pack file exists. A test expecting a second download must
        // therefore remove the file first, or the wait is over before it starts.
        if (download)
            runUntil([] { return packExists(); });
    }

    void runUntil(const std::function<bool()>& done)
    {
        // The limit of 2000 tasks keeps a download that never comes from hanging the run. Giving
        // up is silent, so callers check the awaited state themselves afterwards.
        for (int spins = 0; !done() && spins < 2000; ++spins)
            threads->runOneTask(true);
    }

    size_t downloads() const
    {
        size_t n = 0;
        // Only a match at position 0 counts, so requests for other paths, such as /ok, leave the
        // number alone.
        for (const std::string& request : server.requests())
            n += request.find("GET /feeder/packs?id=") == 0 ? 1 : 0;
        return n;
    }

    // Static, because the lambda in reply() calls it without capturing the fixture.
    static bool packExists() { return std::filesystem::exists(MissionSponsor::packPath()); }
    // 0 stands for no stored id, so tests use pack ids other than 0.
    static int32_t storedPack() { return Preferences::instance->getIntForKey(key(MissionBannerSystem::kPackKey), 0); }

    TestHttpServer server {true};
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    // The fixture holds one reference, dropped in TearDown(); a test that replaces the system must
    // release the old one first.
    MissionBannerSystem* system = nullptr;
};

// One row of the location table: the banners of a reply and whether a sponsor must come of them.
// The name only labels a failure.
struct LocationCase {
    const char* name;
    std::string banners;
    bool sponsor;
};

// The location is expected to match as an exact entry between commas. "map,mission" holds the
// entry "mission", while "map, mission" holds " mission" with its space and "missions" is a
// different word, so neither names a sponsor.
TEST_F(MissionSponsorTest, OnlyAMissionPlaceNamesTheSponsor)
{
    BannerSystemManager::setFeederAddress("");
    const LocationCase cases[] = {
        {"one place", banner("location=\"mission\" pack_id=\"3\""), true},
        {"among others", banner("location=\"map,mission\" pack_id=\"3\""), true},
        {"spaces around the comma", banner("location=\"map, mission\" pack_id=\"3\""), false},
        {"another place", banner("location=\"missions\" pack_id=\"3\""), false},
        {"no location", banner("pack_id=\"3\""), false},
        {"another type", "<banner type=\"sponsor\" location=\"mission\" pack_id=\"3\"/>", false},
    };
    for (const LocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A reply without a mission banner keeps the earlier sponsor, so without a fresh system
        // the last row would still see one from a row before it.
        system->release();
        system = new MissionBannerSystem();
        system->initWithId(MissionBannerSystem::kTypeId, MissionBannerSystem::kPlacement);
        reply(c.banners);
        EXPECT_EQ(system->getSponsor() != nullptr, c.sponsor);
    }
    EXPECT_EQ(downloads(), 0u) << "with no feeder address nothing is requested";
}

// The replies build on one another: the later ones need the sponsor and pack left by the first, so
// their order cannot change.
TEST_F(MissionSponsorTest, ANewPackIsFetchedOnceAndTheSameIdIsKept)
{
    servePack({std::begin(kPictures), std::end(kPictures)});
    reply(banner("location=\"mission\" pack_id=\"12\" id=\"7\"", "<url>https://example.invalid/s</url>"), true);
    ASSERT_NE(system->getSponsor(), nullptr);
    EXPECT_EQ(downloads(), 1u);
    EXPECT_TRUE(packExists());
    EXPECT_EQ(storedPack(), 12);
    EXPECT_TRUE(system->getSponsor()->isPackReady());
    EXPECT_EQ(system->getSponsor()->id, 7);
    EXPECT_EQ(system->getSponsor()->url, "https://example.invalid/s");

    reply(banner("location=\"mission\" pack_id=\"12\" id=\"7\""));
    EXPECT_EQ(downloads(), 1u) << "the same pack is not fetched again";
    EXPECT_TRUE(system->getSponsor()->isPackReady());

    reply("<banner type=\"other\" location=\"map\"/>");
    EXPECT_NE(system->getSponsor(), nullptr) << "a reply without a mission banner keeps the sponsor";

    reply(banner("location=\"mission\" id=\"8\""));
    EXPECT_EQ(system->getSponsor(), nullptr) << "a mission banner without pack_id removes it";
}

// Caches may be emptied at any time: the same pack id with its file gone is fetched again.
TEST_F(MissionSponsorTest, TheSamePackWithItsFileGoneIsFetchedAgain)
{
    servePack({std::begin(kPictures), std::end(kPictures)});
    reply(banner("location=\"mission\" pack_id=\"12\""), true);
    ASSERT_TRUE(packExists());
    // Besides playing the emptied cache, this makes the next reply() really wait. The count of 2
    // below is one download for each reply.
    std::filesystem::remove(MissionSponsor::packPath());
    reply(banner("location=\"mission\" pack_id=\"12\""), true);
    EXPECT_EQ(downloads(), 2u);
    EXPECT_TRUE(packExists());
    EXPECT_TRUE(system->getSponsor()->isPackReady());
}

TEST_F(MissionSponsorTest, APackLackingAPictureIsNeverReady)
{
    // Stopping one short of the end serves five of the six pictures, without mission_popup.png.
    // The file still arrives, but the pack is not ready and that texture comes back null.
    servePack({std::begin(kPictures), std::end(kPictures) - 1});
    reply(banner("location=\"mission\" pack_id=\"4\""), true);
    EXPECT_TRUE(packExists());
    EXPECT_FALSE(system->getSponsor()->isPackReady());
    EXPECT_EQ(system->getSponsor()->loadTexture("mission_popup.png"), nullptr);
}

TEST_F(MissionSponsorTest, TextsFallBackToEnglishAndToTheBuiltInOnes)
{
    BannerSystemManager::setFeederAddress("");
    // The title joins the banner's id and "_challenges": with id 7, getChallengesTitle() finds the
    // text "7_challenges". That text has en and fr, and "greeting" has de alone, so each language
    // set below takes a different path.
    reply(banner("location=\"mission\" pack_id=\"4\" id=\"7\"",
                 "<textpack><text title=\"7_challenges\"><en>Sponsor tasks</en><fr>Défis du sponsor</fr></text>"
                 "<text title=\"greeting\"><de>Hallo</de></text></textpack>"));
    MissionSponsor* sponsor = system->getSponsor();
    ASSERT_NE(sponsor, nullptr);
    // The language is changed without a new reply, so the same sponsor must look it up at each
    // getText() call.
    Preferences::instance->setStringForKey(key("de"), Preferences::localeKey(), false);
    EXPECT_EQ(sponsor->getText("7_challenges")->getUtf8String(), "Sponsor tasks") << "de falls back to en";
    EXPECT_EQ(sponsor->getChallengesTitle()->getUtf8String(), "Sponsor tasks");
    EXPECT_EQ(sponsor->getText("greeting")->getUtf8String(), "Hallo");
    Preferences::instance->setStringForKey(key("fr"), Preferences::localeKey(), false);
    EXPECT_EQ(sponsor->getText("7_challenges")->getUtf8String(), "Défis du sponsor");
    EXPECT_EQ(sponsor->getText("greeting"), nullptr) << "neither fr nor en";
    EXPECT_EQ(sponsor->getText("missing"), nullptr);
}

// A loader its owner keeps can run again; its callback may drop the owner that made it.
TEST_F(MissionSponsorTest, LoaderExKeptAndReused)
{
    server.route("/ok", {TestHttpServer::response(200, "hello")});
    int calls = 0;
    // With false as the last argument the loader does not release itself after a load; the test
    // owns the reference and gives it up after both rounds.
    LoaderEx* kept = LoaderEx::create([&](ZData*, ZString*, bool success) { calls += success ? 1 : 0; }, false);
    for (int round = 1; round <= 2; ++round) {
        kept->load(ZString::createWithStdString(server.url("/ok")));
        runUntil([&] { return calls == round; });
        // Pending autoreleases run before the count is read, so a reference dropped late would
        // show up in the check.
        ZAutoreleasePool::drain();
        EXPECT_EQ(kept->retainCount.load(), 1) << "not released by itself";
    }
    kept->release();

    // the owner's last reference goes inside the callback; the loader lives until the drain
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owner;
    bool done = false;
    // The callback holds a second reference to the int in `held`. Once owner.reset() has run, that
    // one alone keeps it alive, until the drain destroys the loader together with its callback.
    LoaderEx::create([&, held = owner](ZData*, ZString*, bool) mutable {
        owner.reset();
        done = true;
    }, true)->load(ZString::createWithStdString(server.url("/ok")));
    runUntil([&] { return done; });
    EXPECT_FALSE(watch.expired()) << "the callback still holds it until the loader goes";
    ZAutoreleasePool::drain();
    EXPECT_TRUE(watch.expired());
}

} // namespace
