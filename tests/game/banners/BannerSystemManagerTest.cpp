/*
 * Drives a real BannerSystemManager through its request cycle against a local HTTPS server and
 * checks what it asks for, caches, fetches, deletes and passes on. The fixture installs a thread
 * manager, a recording configuration service, test preferences and the server's address in
 * process-wide places, and its destructor takes them out again. Data runs from a routed XML reply
 * through the manager to the cache file, the image files, the recording configuration and the
 * registered systems. Nothing moves on between calls: tasks handed to the thread manager run when
 * cycle() pumps them, so assertions can follow directly. Systems belong to the fixture and outlive
 * the managers that point at them.
 */
#include "game/banners/BannerSystemManager.h"

#include "game/banners/BaseBannerSystem.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/NamedPasteboard.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Callers never release the result; the fixture's destructor drains the autorelease pool after
// each test.
ZString* text(const std::string& value)
{
    return ZString::createWithStdString(value);
}

// Notes the hash of every configuration it is fed, and each reset.
class RecordingSystem : public BaseBannerSystem {
public:
    // Replaces the base parsing, so no banner records are built and a feed shows up only as one
    // entry in fed. A missing or textless hash element is noted as an empty string, which keeps
    // the number of entries equal to the number of feeds. The root itself must not be null.
    void cacheWithXMLNode(XMLNode* root) override
    {
        XMLNode* hash = root->findChild(text("hash"), false);
        fed.push_back(hash && hash->text ? hash->text->getUtf8String() : "");
    }
    void reset() override { ++resets; }

    std::vector<std::string> fed;
    int resets = 0;
};

class CountingDelegate : public BannerSystemManager::Delegate {
public:
    // cycle() takes a rise of this counter as the end of a request, so the counter has to belong
    // to the delegate that start() sets.
    void onBannerSystemsUpdated() override { ++updates; }
    int updates = 0;
};

// Keeps every text the feeder client hands on.
class RecordingConfiguration : public NX3::Bms::IConfiguration {
public:
    std::vector<std::shared_ptr<NX3::Bms::BannerData>> banners() override { return {}; }
    std::string gameParameter(const std::string&) override { return {}; }
    // Texts are kept in order of arrival and empty ones are kept too, so a test can tell an empty
    // handover from none at all.
    void update(const std::string& reply) override { texts.push_back(reply); }
    std::vector<std::string> texts;
};

struct Banner {
    const char* type;
    int imageId;
};

// Builds a feeder reply. The response word decides how the manager treats it: "change" brings a
// new configuration, while the tests use "no data" for a reply that must leave the held one alone.
// Each banner uses one number as both id and image_id, is placed at main_menu and carries a url;
// extra goes in between the hash and the banners.
std::string reply(const std::string& response, const std::string& hash, const std::vector<Banner>& banners,
    const std::string& extra = "")
{
    std::string xml = "<remotedata><response>" + response + "</response><hash>" + hash + "</hash>" + extra;
    for (const Banner& b : banners) {
        xml += "<banner id=\"" + std::to_string(b.imageId) + "\" type=\"" + b.type + "\" location=\"main_menu\" image_id=\""
            + std::to_string(b.imageId) + "\"><url>https://example.invalid/b</url></banner>";
    }
    return xml + "</remotedata>";
}

class BannerSystemManagerTest : public ::testing::Test {
protected:
    BannerSystemManagerTest()
    {
        // The members are already built when this body runs, so the services and the server's port
        // can be used here. Everything set below is process-wide and must be in place before a
        // test makes its first manager.
        NX3::Services::instance()->set<NX3::IThreadManager>(threads);
        NX3::Services::instance()->set<NX3::Bms::IConfiguration>(configuration);
        // The server is addressed by https, so the client has to accept the authority that signed
        // its certificate.
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // Removes the whole folder, not just its files; a test that writes a cache file itself
        // must create the folder first.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        launchPreferences();
        BannerSystemManager::setFeederAddress("https://127.0.0.1:" + std::to_string(server.port()));
        server.route("/feeder/images", {TestHttpServer::response(200, "image bytes")});
    }
    // Undoes the process-wide settings so that the next test starts without them. Managers are
    // local to the test bodies and are gone by now, so releasing the systems leaves no manager
    // with a dangling pointer. The pool is drained last.
    ~BannerSystemManagerTest() override
    {
        for (RecordingSystem* system : systems)
            system->release();
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        BannerSystemManager::setFeederAddress("");
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setTrustedAuthorityFile("");
        NX3::Services::instance()->set<NX3::Bms::IConfiguration>(nullptr);
        NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
        ZAutoreleasePool::drain();
    }

    // Runs once per test, from the constructor. Later start() calls share these preferences, which
    // is how the list of images to remove and the cache version carry over from one simulated
    // start to the next.
    void launchPreferences()
    {
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        preferences = (new Preferences())->init();
    }

    // A manager as a new process start makes it, with a curtain system registered.
    std::unique_ptr<BannerSystemManager> start(int32_t systemType = 0)
    {
        // The delegate and the system are set before any configuration is loaded, so the first
        // feed is seen. With the defaults the system has type 0 and location 0, which matches the
        // curtain banners at main_menu that reply() writes. Each call appends to systems, so after
        // several starts the newest is systems.back().
        auto manager = std::make_unique<BannerSystemManager>();
        manager->delegate = &delegate;
        manager->registerBannerSystem(system(systemType, 0));
        return manager;
    }

    // The reference from new stays with the fixture, which releases it in its destructor. Tests
    // may therefore keep using the pointer after unregistering the system or destroying the
    // manager.
    RecordingSystem* system(int32_t type, int32_t location)
    {
        auto* made = new RecordingSystem();
        made->initWithId(type, location);
        systems.push_back(made);
        return made;
    }

    // One request cycle, run to its end on this thread.
    void cycle(BannerSystemManager& manager)
    {
        // Read before the request, because the counter keeps growing over all cycles and managers
        // of a test.
        const int before = delegate.updates;
        manager.requestConfiguration(text("mok2phone"));
        // Needs a request that really starts. When the network is unreachable or the address is
        // empty the delegate is not told, and this loop would not end; tests of those cases call
        // requestConfiguration directly.
        while (delegate.updates == before)
            threads->runOneTask(true);
    }

    // Routing the path again replaces the earlier reply, so a test can change the feeder's answer
    // between two cycles.
    void answer(const std::string& xml) { server.route("/feeder/csp", {TestHttpServer::response(200, xml)}); }

    // Returns the request lines in the order the server lists them, cut at the first line break so
    // that headers don't matter. The path is matched as a prefix, so the query may be anything.
    // Requests from earlier managers of the same test are included, so tests compare counts before
    // and after.
    std::vector<std::string> requestsFor(const std::string& path) const
    {
        std::vector<std::string> lines;
        for (const std::string& request : server.requests()) {
            const std::string line = request.substr(0, request.find("\r\n"));
            if (line.find("GET " + path) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    static bool imageExists(int id) { return std::filesystem::exists(bannerImagePath(id)); }
    static std::string cachedConfig() { return readFileBytes(ZNative::getCachesDirectoryString() + "/banner_config.xml"); }

    // Declared first, so it is built before and destroyed after the members that follow.
    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* preferences = nullptr;
    std::shared_ptr<NX3::ThreadManager> threads = std::make_shared<NX3::ThreadManager>(1);
    std::shared_ptr<RecordingConfiguration> configuration = std::make_shared<RecordingConfiguration>();
    TestHttpServer server {true};
    CountingDelegate delegate;
    std::vector<RecordingSystem*> systems;
};

// Being ready does not mean that a configuration is held: with no cache file and no network the
// manager is ready, yet no system was fed and the delegate was not told.
TEST_F(BannerSystemManagerTest, FirstStartWithoutCacheOrNetworkSendsNothing)
{
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    auto manager = start();
    manager->loadCachedConfiguration(text("appstore"));
    manager->requestConfiguration(text("mok2phone"));
    EXPECT_TRUE(manager->isReady());
    EXPECT_EQ(delegate.updates, 0);
    EXPECT_TRUE(systems[0]->fed.empty());
    EXPECT_TRUE(server.requests().empty());

    // an empty feeder address is no network either
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    BannerSystemManager::setFeederAddress("");
    manager->requestConfiguration(text("mok2phone"));
    EXPECT_TRUE(server.requests().empty());
}

// The extra elements cover three cases: valid values (14 and 3), a value that is not a number (x),
// and parameters left out, whose getters give their defaults.
TEST_F(BannerSystemManagerTest, AChangedReplyIsCachedAndItsImagesFetched)
{
    const std::string xml = reply("change", "h1", {{"curtain", 7}, {"daily_gift", 8}},
        "<age-gate>14</age-gate><bms_game_parameter_video_frequency>3</bms_game_parameter_video_frequency>"
        "<moregames_first_shown>x</moregames_first_shown>");
    answer(xml);
    auto manager = start();
    manager->loadCachedConfiguration(text("appstore"));
    cycle(*manager);

    const std::vector<std::string> asked = requestsFor("/feeder/csp");
    // Stops here on any other count, as the lines below index the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].find("GET /feeder/csp?app=mok2phone&platform=iphone&d=curtain%3A"), 0u);
    // This request goes out before the reply is read and with no cache on disk, so the 3 here does
    // not come from the video frequency in that reply.
    EXPECT_NE(asked[0].find("&fv=3&"), std::string::npos);
    EXPECT_NE(asked[0].find("&store=appstore&"), std::string::npos);
    // the program's own version, percent-encoded as every value
    EXPECT_NE(asked[0].find("&version=" + ZNative::urlEncode(ZNative::getAppVersion())->getUtf8String() + "&"),
              std::string::npos) << asked[0];
    // With no configuration held the hash is sent as 0, and the sibling list is sent empty rather
    // than left out.
    EXPECT_NE(asked[0].find("&hash=0&sister_apps= HTTP/1.1"), std::string::npos);
    // only the type a system is registered for
    EXPECT_EQ(requestsFor("/feeder/images"), std::vector<std::string>({"GET /feeder/images?id=7 HTTP/1.1"}));
    EXPECT_EQ(readFileBytes(bannerImagePath(7)), "image bytes");
    EXPECT_FALSE(imageExists(8));
    EXPECT_EQ(cachedConfig(), xml);
    EXPECT_EQ(systems[0]->fed, std::vector<std::string>({"h1"}));
    // the missing cache file hands on nothing, the reply its whole text
    EXPECT_EQ(configuration->texts, std::vector<std::string>({"", xml}));
    EXPECT_EQ(manager->getAgeGate(), 14);
    EXPECT_EQ(manager->getVideoFrequency(), 3);
    EXPECT_EQ(manager->getInterstitialFrequency(), -1);
    // The x does not parse and reads as 0. That differs from a number outside the range, which
    // gives this parameter's default of 10 in the table further down.
    EXPECT_EQ(manager->getMoreGamesFirstShown(), 0);
    EXPECT_EQ(manager->getMoreGamesSessionFrequency(), 1);
    EXPECT_TRUE(manager->isReady());

    // the next request sends the held hash
    cycle(*manager);
    EXPECT_NE(requestsFor("/feeder/csp").back().find("&hash=h1&sister_apps= "), std::string::npos);
}

// The feeder names the siblings to look for; the next request reports those a desktop entry or a pasteboard shows.
TEST_F(BannerSystemManagerTest, TheNextRequestReportsTheInstalledSiblingsOfTheFeedersList)
{
    const std::filesystem::path share = std::filesystem::path(home.path) / "share";
    std::filesystem::create_directories(share / "applications");
    // The desktop entry names the scheme without the underscore: rope_puzzle in the feeder's list
    // is found through ropepuzzle.
    std::ofstream(share / "applications" / "ropes.desktop") << "[Desktop Entry]\nMimeType=x-scheme-handler/ropepuzzle;\n";
    ASSERT_TRUE(NamedPasteboard::setString("org.nxkit.candy_lab", "2.0"));
    setenv("XDG_DATA_HOME", share.c_str(), 1);
    // Points at a folder that does not exist, so desktop entries installed on the machine running
    // the test can't change the result.
    setenv("XDG_DATA_DIRS", (share / "none").c_str(), 1);
    answer(reply("change", "h1", {},
        "<app_list><app>rope_puzzle</app><app>lost_game</app><app>candy_lab</app><app>a/../b</app></app_list>"));
    auto manager = start();
    manager->loadCachedConfiguration(text("appstore"));
    cycle(*manager);
    cycle(*manager);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // let the variables leak into later tests.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    const std::vector<std::string> asked = requestsFor("/feeder/csp");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("&sister_apps= HTTP/1.1"), std::string::npos) << "no list before the first reply";
    // The app found by its desktop entry is reported by name alone, the one with a pasteboard as
    // name, colon and the pasteboard's text: candy_lab:2.0 becomes candy%5Flab%3A2%2E0. The comma
    // between apps stays unencoded. lost_game and a/../b are not reported, and the feeder's order
    // is kept.
    EXPECT_NE(asked[1].find("&sister_apps=rope%5Fpuzzle,candy%5Flab%3A2%2E0 HTTP/1.1"), std::string::npos) << asked[1];
}

// Walks through three starts. The first fetches 7 and 9; the second gets a reply with 9 and 11,
// fetches 11 and notes 7 as pending in the preferences; the third deletes 7 while loading the
// cache and empties the note.
TEST_F(BannerSystemManagerTest, ImagesNoLongerUsedAreDeletedAtTheNextStart)
{
    answer(reply("change", "h1", {{"curtain", 7}, {"curtain", 9}}));
    // The temporary manager lives until the end of this statement, so the first "process" is over
    // before the next line.
    cycle(*start());
    ASSERT_TRUE(imageExists(7));
    ASSERT_TRUE(imageExists(9));

    // second start: the cache feeds the systems before any request
    answer(reply("change", "h2", {{"curtain", 9}, {"curtain", 11}}));
    auto second = start();
    second->loadCachedConfiguration(text("appstore"));
    EXPECT_EQ(systems.back()->fed, std::vector<std::string>({"h1"}));
    // The server still remembers the two image requests of the first start, so the second start is
    // measured against this count.
    const size_t imageRequests = requestsFor("/feeder/images").size();
    cycle(*second);
    // 9 is held and on disk: only 11 is fetched; 7 waits for the next start
    EXPECT_EQ(requestsFor("/feeder/images").size(), imageRequests + 1);
    EXPECT_EQ(requestsFor("/feeder/images").back(), "GET /feeder/images?id=11 HTTP/1.1");
    EXPECT_TRUE(imageExists(7));
    EXPECT_EQ(preferences->getStringForKey(text("PREFS_PENDING_REMOVING_IMAGES"), nullptr)->getUtf8String(), "7");

    auto third = start();
    third->loadCachedConfiguration(text("appstore"));
    EXPECT_FALSE(imageExists(7));
    EXPECT_TRUE(imageExists(9));
    EXPECT_TRUE(imageExists(11));
    EXPECT_EQ(preferences->getStringForKey(text("PREFS_PENDING_REMOVING_IMAGES"), nullptr)->getUtf8String(), "");
}

struct KeptCase {
    const char* name;
    std::string body;
};

// The first row contains the word "change" inside a cut-off document, so finding the word is not
// enough: the reply has to parse. The second names image 5, which must not be fetched.
const KeptCase kKeptCases[] = {
    {"not XML", "<remotedata><response>change"},
    {"nothing new", reply("no data", "h9", {{"curtain", 5}})},
    {"an empty body", ""},
};

TEST_F(BannerSystemManagerTest, AReplyWithoutTheChangeMarkKeepsTheConfiguration)
{
    for (const KeptCase& c : kKeptCases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the previous row, whose image 7 would otherwise already be there.
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        const std::string held = reply("change", "h1", {{"curtain", 7}});
        answer(held);
        auto manager = start();
        cycle(*manager);
        std::filesystem::remove(bannerImagePath(7));

        answer(c.body);
        cycle(*manager);
        // the held configuration stays, its missing image is fetched again
        EXPECT_EQ(cachedConfig(), held);
        // The same hash twice: the held configuration is fed again at the end of a cycle that
        // brought nothing new.
        EXPECT_EQ(systems.back()->fed, std::vector<std::string>({"h1", "h1"}));
        EXPECT_TRUE(imageExists(7));
        EXPECT_FALSE(imageExists(5));
    }
}

struct ParameterCase {
    const char* name;
    std::string element;
    // A pointer to member lets one loop read a different getter for each row.
    int32_t (BannerSystemManager::*getter)() const;
    int32_t expected;
    // True where the value is a number the manager rejects. An accepted value must not log, not
    // even -1, which reads the same as the fallback of most getters.
    bool logged;
};

std::string parameter(const std::string& name, const std::string& value)
{
    return "<" + name + ">" + value + "</" + name + ">";
}

// The rows sit at or beyond the edges of the ranges: 1000 is still a valid video frequency, -1 is
// the lowest accepted value and 0 is a real level rather than "not given". A rejected value is
// replaced by the default, not clamped; that is -1 for most, 1 for moregames_session_frequency and
// 10 for moregames_first_shown.
const ParameterCase kParameterCases[] = {
    {"video frequency at the largest accepted", parameter("bms_game_parameter_video_frequency", "1000"),
        &BannerSystemManager::getVideoFrequency, 1000, false},
    {"interstitial frequency that made the video period 0",
        parameter("bms_game_parameter_interstitial_frequency", "65536"), &BannerSystemManager::getInterstitialFrequency,
        -1, true},
    {"video frequency beyond 32 bits", parameter("bms_game_parameter_video_frequency", "99999999999"),
        &BannerSystemManager::getVideoFrequency, -1, true},
    {"negative cross-promotion interval", parameter("bms_game_parameter_show_cross_promo_interval", "-5"),
        &BannerSystemManager::getShowCrossPromoInterval, -1, true},
    {"-1 sent explicitly", parameter("bms_game_parameter_show_cross_promo_after", "-1"),
        &BannerSystemManager::getShowCrossPromoAfter, -1, false},
    {"first ad level beyond the range", parameter("bms_game_parameter_ad_interstitials_first_time", "100001"),
        &BannerSystemManager::getInterstitialsFirstTime, -1, true},
    {"session frequency falls back to its own default", parameter("moregames_session_frequency", "-2147483648"),
        &BannerSystemManager::getMoreGamesSessionFrequency, 1, true},
    {"first shown falls back to its own default", parameter("moregames_first_shown", "2147483647"),
        &BannerSystemManager::getMoreGamesFirstShown, 10, true},
    {"age gate beyond any age", parameter("age-gate", "200"), &BannerSystemManager::getAgeGate, -1, true},
    {"bottom banners from level 0", parameter("bms_game_parameter_ad_bottom_banners_first_level", "0"),
        &BannerSystemManager::getBottomBannersFirstLevel, 0, false},
};

// read from the cached configuration, which is read at once
TEST_F(BannerSystemManagerTest, GameParametersOutsideTheirRangeReadAsNotGiven)
{
    for (const ParameterCase& c : kParameterCases) {
        SCOPED_TRACE(c.name);
        // A new manager for each row, so a value read in one row can't show through in the next.
        // It is made before the file is written, because making a manager can empty the banner
        // files when the stored cache version differs.
        auto manager = start();
        std::filesystem::create_directories(ZNative::getCachesDirectoryString());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before it is loaded.
        std::ofstream(ZNative::getCachesDirectoryString() + "/banner_config.xml") << reply("change", "h1", {}, c.element);
        RecordingLogObserver log;
        manager->loadCachedConfiguration(text("appstore"));
        EXPECT_EQ(((*manager).*c.getter)(), c.expected);
        EXPECT_EQ(log.contains("is outside -1.."), c.logged);
    }
}

// Three ways to get no usable picture: an error status, a connection reset after 9 of 100
// announced bytes, and a successful reply without content.
const TestHttpServer::Reply kFailedImages[] = {
    {TestHttpServer::response(404, "gone")},
    {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short", TestHttpServer::Ending::Reset},
    {TestHttpServer::response(200, "")},
};

TEST_F(BannerSystemManagerTest, AFailedImageIsSkippedAndAskedAgainNextCycle)
{
    for (const TestHttpServer::Reply& failure : kFailedImages) {
        SCOPED_TRACE(failure.bytes);
        std::filesystem::remove_all(ZNative::getCachesDirectoryString());
        answer(reply("change", "h1", {{"curtain", 3}, {"curtain", 4}}));
        server.route("/feeder/images", failure);
        auto manager = start();
        const size_t before = requestsFor("/feeder/images").size();
        // Reaching the next line is part of the check: the delegate must be told even when no
        // image arrived, or cycle() would keep waiting.
        cycle(*manager);
        // one attempt each; the cycle still ends
        EXPECT_EQ(requestsFor("/feeder/images").size(), before + 2);
        EXPECT_FALSE(imageExists(3));
        EXPECT_FALSE(imageExists(4));

        server.route("/feeder/images", {TestHttpServer::response(200, "image bytes")});
        // A reply without news, so the two images can only be fetched again because the held
        // configuration names them and their files are missing.
        answer(reply("no data", "", {}));
        cycle(*manager);
        EXPECT_TRUE(imageExists(3));
        EXPECT_TRUE(imageExists(4));
    }
}

TEST_F(BannerSystemManagerTest, AnotherCacheVersionEmptiesTheBannerFiles)
{
    const std::filesystem::path caches = ZNative::getCachesDirectoryString();
    std::filesystem::create_directories(caches);
    for (const char* name : {"bannerimage_1", "banner_config.xml", "banners_old", "config_v3_x", "servconfig.xml"})
        writeFileBytes(caches / name, "x");
    preferences->setIntForKey(3, text("PREFS_BANNERSYSTEM_VERSION"), true);
    auto manager = start();
    EXPECT_EQ(preferences->getIntForKey(text("PREFS_BANNERSYSTEM_VERSION"), 0), BannerSystemManager::kCacheVersion);
    for (const char* name : {"bannerimage_1", "banner_config.xml", "banners_old", "config_v3_x"})
        EXPECT_FALSE(std::filesystem::exists(caches / name)) << name;
    // The name contains "config" but doesn't begin with it, so matching the word anywhere in a
    // file name would delete too much.
    EXPECT_TRUE(std::filesystem::exists(caches / "servconfig.xml"));

    // version 4 keeps them
    writeFileBytes(caches / "bannerimage_1", "x");
    auto next = start();
    EXPECT_TRUE(std::filesystem::exists(caches / "bannerimage_1"));
}

// Registering is enough to be fed; no further request is made. A system is looked up by type and
// location together, so (5, 7) finds nothing although (5, 6) is registered.
TEST_F(BannerSystemManagerTest, ALateSystemIsFedTheHeldConfigurationAtOnce)
{
    answer(reply("change", "h1", {}));
    auto manager = start();
    cycle(*manager);
    RecordingSystem* late = system(5, 6);
    manager->registerBannerSystem(late);
    EXPECT_EQ(late->fed, std::vector<std::string>({"h1"}));
    EXPECT_EQ(manager->getBannerSystem(5, 6), late);
    EXPECT_EQ(manager->getBannerSystem(5, 7), nullptr);
}

// Unregistering compares the object and not just its key, so a system that was never registered
// can't push out the one that was. Repeating the call or passing null changes nothing.
TEST_F(BannerSystemManagerTest, OnlyTheRegisteredSystemOfAKeyIsLetGo)
{
    auto manager = start();
    RecordingSystem* registered = system(5, 6);
    RecordingSystem* other = system(5, 6);
    manager->registerBannerSystem(registered);
    manager->unregisterBannerSystem(other);
    EXPECT_EQ(manager->getBannerSystem(5, 6), registered) << "another system of the same key";
    manager->unregisterBannerSystem(registered);
    EXPECT_EQ(manager->getBannerSystem(5, 6), nullptr);
    manager->unregisterBannerSystem(registered);
    manager->unregisterBannerSystem(nullptr);
}

} // namespace

namespace {

TEST_F(BannerSystemManagerTest, EverySessionStartResetsTheSystems)
{
    // Put in place before the manager is made, so there is a bus to subscribe to at any point of
    // its setup.
    NX3::registerEventBus(NX3::Services::instance());
    {
        auto manager = start();
        manager->registerBannerSystem(system(3, 0));
        // The counts are read right after posting without running a task, so the systems must be
        // reset within post().
        NX3::getEventBus()->post(Events::SessionStart {});
        NX3::getEventBus()->post(Events::SessionStart {});
        EXPECT_EQ(systems[0]->resets, 2);
        EXPECT_EQ(systems[1]->resets, 2);
    }
    // a client that is gone hears nothing
    NX3::getEventBus()->post(Events::SessionStart {});
    EXPECT_EQ(systems[0]->resets, 2);
    // Taken out here because the fixture's destructor doesn't touch this service.
    NX3::Services::instance()->set<NX3::EventBus>(nullptr);
}

} // namespace
