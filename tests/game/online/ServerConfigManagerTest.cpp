/*
 * Drives ServerConfigManager through a whole refresh against a local HTTPS server: client id,
 * configuration request, parse, cache file, and the hand-over of the document to registered
 * sections. Recording sections note what they receive, so the tests can check order, number and
 * content. Replies and finished parses come back as main-thread tasks, while a stepped apply moves
 * on only at the end of a frame, so the helpers have to pump both. The client id and the cached
 * copy live in Preferences and the caches folder, which carry state from one manager to the next
 * within a test.
 */
#include "game/online/ServerConfigManager.h"

#include "game/online/QueryStringBuilder.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HttpTransferRequest.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The manager's own key, used here to read the stored id and to plant one. It has to match the
// manager's spelling.
const char* const kClientIdKey = "PREFS_CONFIGURATION_SERVER_CLIENT_ID";

/// A section that notes the root name of every document it is handed.
class RecordingSection : public ServerConfigManagerDelegate {
public:
    // A null root or one without a name is noted as well, so an unexpected hand-over shows up in
    // seen instead of crashing the test.
    void parse(XMLNode* root) override { seen.push_back(root && root->name ? root->name->getUtf8String() : "<none>"); }
    ZArray<ZString>* getRequestParameters() override
    {
        // A section with nothing to send returns null, not an empty list, so the manager has to
        // cope with both.
        if (parameter.empty())
            return nullptr;
        ZArray<ZString>* list = ZArray<ZString>::create();
        list->addObject(ZString::createWithStdString(parameter));
        return list;
    }
    std::vector<std::string> seen;
    std::string parameter;
};

// Gives each test one manager with one recording section, in a fixed locale, plus the means to
// pump tasks and frames.
class ServerConfigManagerTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The locale supplies country=AT for fixedQuery. The tablet variable is cleared because a
        // value from the surrounding environment could change the device the address is built for.
        setenv("LC_ALL", "de_AT.UTF-8", 1);
        unsetenv("NXKIT_DEVICE_TABLET");
        manager = (new ServerConfigManager())->init();
        // The manager gets a plain pointer. The section is a member of the fixture, so it is still
        // alive when TearDown releases the manager.
        manager->addDelegate(&section);
    }
    void TearDown() override
    {
        // Released first, while the thread manager and the build settings it works with are still
        // in place; the base class resets both.
        manager->release();
        unsetenv("LC_ALL");
        OnlineTest::TearDown();
    }

    void fetchAndWait()
    {
        manager->fetchDataFromServer();
        // The end of the request is not the end of the work: the document must still reach the
        // sections frame by frame. Waiting for both conditions keeps a test from checking a
        // half-applied configuration.
        runFramesUntil([this] { return !manager->isRequestInFlight() && !manager->isApplying(); });
    }

    /// The end of a frame, after which a stepped apply hands its document to one section.
    static void frame() { NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame{}); }

    /// Runs main-thread tasks and frames until the condition holds.
    void runFramesUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            frame();
            // Does not block when the queue is empty, unlike runUntil: the next progress may need
            // a frame instead of a task, and a blocking wait would never post one. The short sleep
            // leaves time to the network and the worker.
            if (!threads->runOneTask(false))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static std::string storedClientId() { return ShellSettingsString(kClientIdKey); }
    static std::string ShellSettingsString(const char* key)
    {
        ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
        // A key that was never stored becomes a visible marker, so a missing id can be told from
        // an empty one.
        return value ? value->getUtf8String() : "<none>";
    }

    /// The configuration query of a phone in Austria; only the system release differs between machines.
    static std::string fixedQuery()
    {
        // The order is part of the expectation, since whole request lines are compared. The system
        // version is encoded because it may contain blanks, as in "Linux 6.1 x86_64".
        return "app=mok2_f2p&protocolVersion=1.0&platform=iphone&store=AppleAppStore&appVersion=" +
            ZNative::getAppVersion()->getUtf8String() + "&country=AT&osVersion=" + percentEncode(ZNative::getOSVersion()->getUtf8String());
    }

    ServerConfigManager* manager = nullptr;
    RecordingSection section;
};

TEST_F(ServerConfigManagerTest, FirstLaunchAsksForTheClientIdThenTheConfiguration)
{
    FakeConfigServer fake;
    fake.answerConfig(TestHttpServer::response(200, fixture("servconfig.xml")));
    // Already encoded, as a section has to deliver it. The request below carries %2051 and not
    // %252051, so the manager does not encode it a second time.
    section.parameter = "gift_time_ticket=week%2051";
    fetchAndWait();

    const std::vector<std::string> expected = {
        "POST /configuration-feeder/clientId?app=mok2_f2p",
        "GET /configuration-feeder/config?" + fixedQuery() + "&clientId=client-7f3a&gift_time_ticket=week%2051",
    };
    EXPECT_EQ(fake.requestLines(), expected);
    // The fake server ends its reply with a line break, which is dropped before the id is stored
    // or sent.
    EXPECT_EQ(storedClientId(), "client-7f3a");
    EXPECT_TRUE(manager->isReceivedFromServer());
    EXPECT_EQ(manager->getConfigId()->getUtf8String(), "rope-tuning-7");
    EXPECT_EQ(section.seen, std::vector<std::string>{"response"});
    // The cache holds the reply byte for byte, not a document written out again.
    EXPECT_EQ(cached("servconfig.xml"), fixture("servconfig.xml"));

    // the id is kept: later refreshes ask for the configuration only
    fetchAndWait();
    // Two requests from the first refresh and one from the second.
    EXPECT_EQ(fake.requestLines().size(), 3u);
    // rfind with position 0 only tries the start of the string, so this asks whether the line
    // begins with the path.
    EXPECT_EQ(fake.requestLines().back().rfind("GET /configuration-feeder/config?", 0), 0u);
}

TEST_F(ServerConfigManagerTest, AFailedClientIdRequestStillFetchesWithoutIt)
{
    FakeConfigServer fake;
    // Replaces the good reply that FakeConfigServer sets up in its constructor.
    fake.answerClientId(TestHttpServer::response(500, "busy"));
    fake.answerConfig(TestHttpServer::response(200, fixture("servconfig.xml")));
    fetchAndWait();
    ASSERT_EQ(fake.requestLines().size(), 2u);
    EXPECT_EQ(fake.requestLines()[1], "GET /configuration-feeder/config?" + fixedQuery());
    // The body "busy" would pass as a one-line id, so the status has to be checked before the text
    // is stored.
    EXPECT_EQ(storedClientId(), "<none>");
    EXPECT_TRUE(manager->isReceivedFromServer());
}

TEST_F(ServerConfigManagerTest, OnlyAPlainOneLineReplyBecomesTheClientId)
{
    struct Case {
        const char* name;
        std::string reply;
        std::string kept;
    };
    const Case cases[] = {
        {"plain", "abc-123", "abc-123"},
        {"line break dropped", "abc-123\r\n", "abc-123"},
        {"portal page", "<html><body>Sign in to the hotel network</body></html>", ""},
        {"blank inside", "abc 123", ""},
        {"two lines", "abc\n123", ""},
        {"empty", "", ""},
        {"too long", std::string(129, 'a'), ""},
        {"longest", std::string(128, 'a'), std::string(128, 'a')},
        {"ampersand kept, encoded when sent", "a&b=c", "a&b=c"},
    };
    // The check needs no manager. A line break at the end is dropped first; what remains must not
    // be empty, hold a blank or a second line, or exceed 128 characters. An empty result means
    // refused. The ampersand may stay because the address builder encodes the id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServerConfigManager::acceptableClientId(c.reply), c.kept);
    }
}

TEST_F(ServerConfigManagerTest, AClientIdCannotAddParameters)
{
    // Written straight to Preferences, past the check on replies, so the encoding in the address
    // is tested by itself.
    Preferences::instance->setStringForKey(ZString::createWithUtf8("id&store=Other"), ZString::createWithUtf8(kClientIdKey), false);
    BuildSettings settings;
    settings.configurationHost = "config.example.test";
    applyBuildSettings(settings);
    const std::string address = manager->configAddress();
    // The ampersand becomes %26 and the equals sign %3D, so the whole text stays the value of
    // clientId. Nothing is requested here; a host is set only because the address is empty without
    // one.
    EXPECT_NE(address.find("&clientId=id%26store%3DOther"), std::string::npos) << address;
    EXPECT_EQ(address.find("&store=Other"), std::string::npos);
}

TEST_F(ServerConfigManagerTest, AParameterTwoSectionsShareIsSentOnce)
{
    // the daily gift and the wheel both send the stored gift ticket
    RecordingSection wheel;
    RecordingSection other;
    section.parameter = "gift_time_ticket=week%207";
    wheel.parameter = section.parameter;
    other.parameter = "season=winter";
    manager->addDelegate(&wheel);
    manager->addDelegate(&other);
    BuildSettings settings;
    settings.configurationHost = "config.example.test";
    applyBuildSettings(settings);
    const std::string address = manager->configAddress();
    // Both sections are locals of this test and would be gone before TearDown releases the
    // manager, so they have to leave the registry here.
    manager->removeDelegate(&wheel);
    manager->removeDelegate(&other);
    const size_t first = address.find("&gift_time_ticket=week%207");
    ASSERT_NE(first, std::string::npos) << address;
    // first is the position of the ampersand and first + 1 that of the parameter's name. Searching
    // from first + 2 skips the hit already found and meets any second one.
    EXPECT_EQ(address.find("gift_time_ticket", first + 2), std::string::npos) << address;
    EXPECT_NE(address.find("&season=winter"), std::string::npos) << address;
}

TEST_F(ServerConfigManagerTest, WithoutSectionsOrIdTheAddressEndsAfterTheOsVersion)
{
    manager->removeDelegate(&section);
    BuildSettings settings;
    settings.configurationHost = "config.example.test";
    applyBuildSettings(settings);
    // The whole address is compared, so a trailing ampersand or an empty clientId would fail the
    // test.
    EXPECT_EQ(manager->configAddress(), "https://config.example.test/configuration-feeder/config?" + fixedQuery());

    // a tablet asks under the tablet's feeder name
    setenv("NXKIT_DEVICE_MODEL", "iPad8,1", 1);
    // The manager was created before the model was set, so the device is looked up when the
    // address is built and not kept from init.
    const std::string tablet = manager->configAddress();
    unsetenv("NXKIT_DEVICE_MODEL");
    EXPECT_NE(tablet.find("?app=mok2_f2p_hd&"), std::string::npos) << tablet;
}

TEST_F(ServerConfigManagerTest, WithoutAHostNothingIsAsked)
{
    manager->fetchDataFromServer();
    // Without a host the call returns before it marks a request as running, so nothing is left
    // that a later fetch would have to wait for.
    EXPECT_FALSE(manager->isRequestInFlight());
    EXPECT_EQ(manager->configAddress(), "");
}

TEST_F(ServerConfigManagerTest, TheCachedCopyIsAppliedOfflineButNotCountedAsReceived)
{
    {
        // The server lives in this block only. After it the cache file is all that remains of the
        // reply.
        FakeConfigServer fake;
        fake.answerConfig(TestHttpServer::response(200, fixture("servconfig.xml")));
        fetchAndWait();
    }
    // the next start, without a server
    ServerConfigManager* next = (new ServerConfigManager())->init();
    RecordingSection late;
    next->addDelegate(&late);
    // init does not read the cache. Sections register first and get the document from
    // loadCachedConfig.
    EXPECT_TRUE(late.seen.empty());
    next->loadCachedConfig();
    EXPECT_EQ(late.seen, std::vector<std::string>{"response"});
    EXPECT_EQ(next->getConfigId()->getUtf8String(), "rope-tuning-7");
    // Having a configuration and having received one are separate states; the cached copy sets the
    // document and its id but not this flag.
    EXPECT_FALSE(next->isReceivedFromServer());
    next->release();
}

TEST_F(ServerConfigManagerTest, AnEmptyOrMissingCacheIsIgnored)
{
    // SetUp emptied the caches folder, so the first call finds no file at all; the second finds
    // one of 0 bytes. Both leave the configuration null and call no section.
    manager->loadCachedConfig();
    EXPECT_EQ(manager->getConfig(), nullptr);
    writeFileBytes(caches() / "servconfig.xml", "");
    manager->loadCachedConfig();
    EXPECT_EQ(manager->getConfig(), nullptr);
    EXPECT_TRUE(section.seen.empty());
}

// The cached copy was a reply, so one larger than a reply may be is refused with a line and nothing applied.
TEST_F(ServerConfigManagerTest, ACachedCopyLargerThanAReplyIsRefused)
{
    const std::string document = "<response><config_id>big</config_id></response>";
    const size_t limit = NX3::Host::kDocumentReplyLimit;
    std::filesystem::create_directories(caches());
    // Both sides of the limit: a file of exactly 2097152 bytes is still read, one byte more is
    // not.
    for (const size_t size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        RecordingLogObserver log;
        // Blanks after the root element keep the document valid XML, so the size alone decides
        // between the two files.
        writeFileBytes(caches() / "servconfig.xml", document + std::string(size - document.size(), ' '));
        ServerConfigManager* next = (new ServerConfigManager())->init();
        next->loadCachedConfig();
        // One pair of checks serves both sizes. At the limit there is a configuration and no log
        // line; one byte above there is a line and no configuration.
        EXPECT_EQ(size == limit, next->getConfig() != nullptr);
        EXPECT_EQ(size > limit, log.contains("The cached configuration holds 2097153 bytes, more than 2097152; not read"));
        next->release();
    }
}

TEST_F(ServerConfigManagerTest, ACallWhileARequestRunsDoesNothing)
{
    FakeConfigServer fake;
    fake.answerConfig(TestHttpServer::response(200, fixture("servconfig.xml")));
    manager->fetchDataFromServer();
    ASSERT_TRUE(manager->isRequestInFlight());
    // The flag is already set when the first call returns, before any task has run, so a second
    // call right after it is turned away.
    manager->fetchDataFromServer();
    runFramesUntil([this] { return !manager->isRequestInFlight() && !manager->isApplying(); });
    // One request for the client id and one for the configuration; a second refresh would have
    // added to them.
    EXPECT_EQ(fake.requestLines().size(), 2u);
}

TEST_F(ServerConfigManagerTest, BadRepliesChangeNothingTheCacheIncluded)
{
    struct Case {
        const char* name;
        std::string reply;
        TestHttpServer::Ending ending;
        /// What the log says of a request that failed; null for a reply that came but was no configuration.
        const char* line = nullptr;
    };
    const char* failed = "The configuration request failed; the configuration in use stays";
    // another configuration in the clear: only a followed redirect would bring it
    std::string clear = fixture("servconfig.xml");
    // Both ids are 13 characters long, so only the id changes. If this document ever arrived, the
    // id check in the loop would see rope-tuning-8.
    clear.replace(clear.find("rope-tuning-7"), 13, "rope-tuning-8");
    TestHttpServer plain;
    plain.route("/configuration-feeder/config", {TestHttpServer::response(200, clear)});
    const std::string toPlain = "Location: " + plain.url("/configuration-feeder/config") + "\r\n";
    const Case cases[] = {
        {"not found", TestHttpServer::response(404, "<response><config_id>lost</config_id></response>"),
         TestHttpServer::Ending::Close, failed},
        {"stall past the time-out", "", TestHttpServer::Ending::Hang, failed},
        {"reset", "", TestHttpServer::Ending::Reset, failed},
        {"far longer than a configuration", TestHttpServer::response(200, std::string(3 << 20, ' ')),
         TestHttpServer::Ending::Close, "passes the limit of 2097152 bytes (the configuration request)"},
        {"not XML", TestHttpServer::response(200, "\x89PNG\r\n not a document"), TestHttpServer::Ending::Close},
        {"captive portal", TestHttpServer::response(200, "<html><body><p>Accept the terms</p></body></html>"),
         TestHttpServer::Ending::Close},
        {"302 to plain HTTP", TestHttpServer::response(302, "", toPlain), TestHttpServer::Ending::Close,
         "Refused a redirect from HTTPS to another scheme (the configuration request)"},
        {"307 to plain HTTP", TestHttpServer::response(307, "", toPlain), TestHttpServer::Ending::Close, failed},
    };
    FakeConfigServer fake;
    fake.answerConfig(TestHttpServer::response(200, fixture("servconfig.xml")));
    // A good configuration is applied and cached first, so that each bad reply has something it
    // could spoil.
    fetchAndWait();
    ASSERT_EQ(section.seen.size(), 1u);
    // Shortened only after the good fetch, which keeps the normal time-out; from here a hanging
    // reply costs half a second.
    manager->requestTimeout = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client id is stored by now, so each refresh asks for the configuration alone and
        // meets this reply.
        fake.answerConfig(c.reply, c.ending);
        RecordingLogObserver log;
        fetchAndWait();
        if (c.line) {
            // Exactly one line for a failure. Cases without an expected line are not checked
            // against the log.
            EXPECT_EQ(log.count(c.line), 1u);
        }
        // Still the single document from the good fetch: sections are not called again, not even
        // with the old configuration.
        EXPECT_EQ(section.seen.size(), 1u);
        EXPECT_EQ(manager->getConfigId()->getUtf8String(), "rope-tuning-7");
        EXPECT_EQ(cached("servconfig.xml"), fixture("servconfig.xml"));
    }
    // The redirect's target was never contacted, so the refusal comes before the second connection
    // and not after its reply.
    EXPECT_TRUE(plain.requests().empty());
}

TEST_F(ServerConfigManagerTest, AForeignRootNeverCountsAsReceived)
{
    // The second argument marks the document as coming from the server. Even so, a root that is
    // not a response is refused before the flag, the configuration or the cache file changes.
    EXPECT_FALSE(manager->applyConfig(bytes("<html><head/></html>"), true));
    EXPECT_FALSE(manager->isReceivedFromServer());
    EXPECT_EQ(manager->getConfig(), nullptr);
    EXPECT_EQ(cached("servconfig.xml"), "<missing>");
}

TEST_F(ServerConfigManagerTest, SectionsRegisteredLateParseAtOnceAndOnlyOnce)
{
    ASSERT_TRUE(manager->applyConfig(bytes("<response><config_id>a</config_id></response>"), false));
    RecordingSection late;
    // A configuration is already in use, so the section is handed it inside addDelegate and need
    // not wait for the next refresh.
    manager->addDelegate(&late);
    EXPECT_EQ(late.seen.size(), 1u);
    manager->addDelegate(&late);
    // Adding a section again hands it the document again but does not register it twice: the next
    // apply raises the count from 2 to 3, not to 4.
    EXPECT_EQ(late.seen.size(), 2u);
    ASSERT_TRUE(manager->applyConfig(bytes("<response/>"), false));
    EXPECT_EQ(late.seen.size(), 3u) << "one registry entry";
    EXPECT_EQ(manager->getConfigId()->getUtf8String(), "default") << "no config_id resets the id";
    manager->removeDelegate(&late);
    // Removing a section that is no longer registered does nothing.
    manager->removeDelegate(&late);
    ASSERT_TRUE(manager->applyConfig(bytes("<response/>"), false));
    EXPECT_EQ(late.seen.size(), 3u);
}

/// A section that notes its name and the id of each document it is handed in a log it shares.
class LoggingSection : public ServerConfigManagerDelegate {
public:
    LoggingSection(const char* name, std::vector<std::string>& log)
        : name(name)
        , log(log)
    {
    }
    void parse(XMLNode* root) override
    {
        XMLNode* id = root ? root->findChild(ZString::createWithUtf8("config_id"), false) : nullptr;
        // Each entry reads name:id, so one log shows both which section was called and which
        // document it got.
        log.push_back(name + ":" + (id && id->text ? id->text->getUtf8String() : "<none>"));
    }
    std::string name;
    // A reference, so that several sections write to one list and their order can be compared. The
    // list has to outlive them.
    std::vector<std::string>& log;
};

/// A section with a list of three slices: it logs each slice and whether it began the list.
class SlicedSection : public LoggingSection {
public:
    using LoggingSection::LoggingSection;
    bool parseSlice(XMLNode* root, bool begin, int32_t entries) override
    {
        EXPECT_EQ(entries, ConfigApplySteps::kEntriesPerStep);
        // begin restarts the count wherever it stood, which is how a newer document in the middle
        // of a list shows up in the log.
        slice = begin ? 1 : slice + 1;
        log.push_back(name + " slice " + std::to_string(slice));
        // false asks to be called again in a later frame, and true on the third call ends this
        // section's turn. Only then does parse add its name:id entry, in the same frame as the
        // last slice.
        if (slice < 3)
            return false;
        parse(root);
        return true;
    }
    int slice = 0;
};

/// Three sections in place of the fixture's, and replies told apart by their id.
class SteppedApplyTest : public ServerConfigManagerTest {
protected:
    void SetUp() override
    {
        ServerConfigManagerTest::SetUp();
        // The inherited section leaves, so the frames counted in these tests belong to the three
        // logging sections alone.
        manager->removeDelegate(&section);
        for (LoggingSection& each : sections)
            manager->addDelegate(&each);
    }

    static std::string reply(const std::string& id)
    {
        return "<response><config_id>" + id + "</config_id><parameters/></response>";
    }

    /// "name:id" of every registered section in the registry's order (by address).
    std::vector<std::string> inOrder(const std::string& id, const std::vector<std::string>& skipped = {}) const
    {
        std::vector<const LoggingSection*> ordered = {&sections[0], &sections[1], &sections[2]};
        // std::less gives pointers a defined order. The sections are elements of one array, so
        // their addresses rise and the order is gates, chests, badges.
        std::sort(ordered.begin(), ordered.end(), std::less<const LoggingSection*>());
        std::vector<std::string> lines;
        for (const LoggingSection* each : ordered) {
            if (std::find(skipped.begin(), skipped.end(), each->name) == skipped.end())
                lines.push_back(each->name + ":" + id);
        }
        return lines;
    }

    /// Runs tasks until the worker's parse is back on the main thread.
    void parseBack(ServerConfigManager* applying)
    {
        // Posts no frame, so no section has been called when it returns. It works only for a
        // manager that has no configuration yet; with one in use the condition holds at once.
        runUntil([applying] { return applying->getConfig() != nullptr; });
    }

    std::vector<std::string> log;
    LoggingSection sections[3] = {{"gates", log}, {"chests", log}, {"badges", log}};
};

TEST_F(SteppedApplyTest, EachFrameHandsTheReplyToOneSectionInRegistryOrder)
{
    // The parse is handed to a worker thread and the call returns immediately, already counted as
    // applying.
    manager->applyConfigInSteps(bytes(reply("a")), true);
    EXPECT_TRUE(manager->isApplying());
    parseBack(manager);
    // kept and cached as soon as it is back, so that sections registering now see it
    EXPECT_EQ(manager->getConfigId()->getUtf8String(), "a");
    EXPECT_EQ(cached("servconfig.xml"), reply("a"));
    // The document is in use and on disk, but sections wait for the end of a frame and none has
    // been posted yet.
    EXPECT_TRUE(log.empty());

    // The checks before frame() also cover the third round: with two sections done the apply is
    // still running and the document not yet counted as received.
    for (size_t handed = 1; handed <= 3; ++handed) {
        SCOPED_TRACE(handed);
        EXPECT_TRUE(manager->isApplying());
        EXPECT_FALSE(manager->isReceivedFromServer()) << "received once every section has it";
        frame();
        EXPECT_EQ(log.size(), handed);
    }
    EXPECT_EQ(log, inOrder("a"));
    EXPECT_FALSE(manager->isApplying());
    EXPECT_TRUE(manager->isReceivedFromServer());
    frame();
    EXPECT_EQ(log.size(), 3u) << "a finished apply hands nothing more";
}

TEST_F(SteppedApplyTest, ASectionWithALongListTakesAFrameASliceBeforeTheNextSection)
{
    for (LoggingSection& each : sections)
        manager->removeDelegate(&each);
    SlicedSection sliced("sliced", log);
    manager->addDelegate(&sliced);
    // Waits for the id instead of using parseBack, because the later replies arrive while a
    // configuration is already in use.
    const auto applyUntilBack = [this](const std::string& id) {
        manager->applyConfigInSteps(bytes(reply(id)), true);
        runUntil([this, id] { return manager->getConfigId() && manager->getConfigId()->getUtf8String() == id; });
    };
    applyUntilBack("a");
    // Three frames for one section: each takes a slice, and the third also ends the apply, as no
    // section follows.
    for (size_t frames = 1; frames <= 3; ++frames) {
        EXPECT_TRUE(manager->isApplying());
        frame();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"sliced slice 1", "sliced slice 2", "sliced slice 3", "sliced:a"}));
    EXPECT_FALSE(manager->isApplying());

    // a newer reply midway begins the list again; a section that leaves midway is not called again
    log.clear();
    // Reply b gets one slice before c replaces it. Reply c starts at slice 1 again and reaches
    // slice 2; then the section leaves, so no slice 3 and no name:id entry follow. The log is
    // slice 1, slice 1, slice 2.
    applyUntilBack("b");
    frame();
    applyUntilBack("c");
    frame();
    frame();
    // Its turn was not finished, so the next frame has to notice the removal and close the apply
    // without touching the section.
    manager->removeDelegate(&sliced);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"sliced slice 1", "sliced slice 1", "sliced slice 2"}));
    EXPECT_FALSE(manager->isApplying());
}

TEST_F(SteppedApplyTest, SectionsJoiningOrLeavingMidwayAreHandedItOnceOrNever)
{
    manager->applyConfigInSteps(bytes(reply("a")), false);
    parseBack(manager);
    frame();
    // The section that leaves is taken from the end of the order, so it has not been handed the
    // document after the first frame.
    const std::string last = inOrder("a").back();
    const std::string leaving = last.substr(0, last.find(':'));
    for (LoggingSection& each : sections) {
        if (each.name == leaving)
            manager->removeDelegate(&each);
    }
    LoggingSection late("late", log);
    // The document is already in use, so the newcomer gets it here at once. The frames that follow
    // must not hand it over again.
    manager->addDelegate(&late);
    frame();
    frame();
    frame();

    std::vector<std::string> expected = inOrder("a", {leaving});
    // The log becomes gates:a, late:a, chests:a. The newcomer stands second because it joined
    // after one frame, and badges left before its turn.
    expected.insert(expected.begin() + 1, "late:a");
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(manager->isApplying());
    EXPECT_FALSE(manager->isReceivedFromServer()) << "the cached copy does not count";
    // late is a local, so it must leave the registry before the test returns.
    manager->removeDelegate(&late);
}

TEST_F(SteppedApplyTest, ANewerDocumentSupersedesTheSectionsLeft)
{
    struct Case {
        const char* name;
        // Whether the first reply is parsed and handed to one section before the interruption. If
        // not, its parse may still be running on the worker.
        bool firstSectionDone;
        std::function<void(ServerConfigManager*)> interrupt;
        bool received;
    };
    const auto secondReply = [](ServerConfigManager* m) { m->applyConfigInSteps(bytes(reply("b")), true); };
    const Case cases[] = {
        {"a second reply after the first section", true, secondReply, true},
        {"a second reply while the first is parsed", false, secondReply, true},
        {"a document applied at once", true, [](ServerConfigManager* m) { m->applyConfig(bytes(reply("b")), false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, because parseBack needs one without a configuration and the
        // received flag has to start out unset.
        ServerConfigManager* fresh = (new ServerConfigManager())->init();
        for (LoggingSection& each : sections)
            fresh->addDelegate(&each);
        log.clear();
        fresh->applyConfigInSteps(bytes(reply("a")), true);
        if (c.firstSectionDone) {
            parseBack(fresh);
            frame();
        }
        c.interrupt(fresh);
        runFramesUntil([fresh] { return !fresh->isApplying(); });
        // the first reply's parse may still be on its way back: it must change nothing
        while (threads->runOneTask(false)) {
        }
        // One more frame, so that any section still waiting for the old document would show up in
        // the log.
        frame();

        std::vector<std::string> expected = inOrder("b");
        // The section already served keeps its first entry and is called again for b, giving
        // gates:a, gates:b, chests:b, badges:b. In the case without that entry no section sees a.
        if (c.firstSectionDone)
            expected.insert(expected.begin(), inOrder("a").front());
        EXPECT_EQ(log, expected);
        EXPECT_EQ(fresh->getConfigId()->getUtf8String(), "b");
        // The newest document is the one on disk, also when it was applied with false and even
        // though the first reply was cached before it.
        EXPECT_EQ(cached("servconfig.xml"), reply("b"));
        EXPECT_EQ(fresh->isReceivedFromServer(), c.received);
        fresh->release();
    }
}

TEST(QueryStringBuilder, EncodesFixedValuesAndKeepsSectionParameters)
{
    QueryStringBuilder query;
    EXPECT_EQ(query.build(), "");
    query.setBase("https://h/p");
    // The question mark comes with the first parameter, so a base alone stays as it is.
    EXPECT_EQ(query.build(), "https://h/p");
    query.add("appVersion", "1.15.0");
    query.add("osVersion", "Linux 6.1 x86_64");
    // A false condition drops the parameter entirely and does not leave an empty clientId behind.
    query.addIf("clientId", "x", false);
    // The letter's two UTF-8 bytes are escaped one by one, giving %C3%84; the plain T stays.
    query.add("country", "\xC3\x84T");
    // Added as it stands: %20 stays %20, where add would escape the percent sign itself.
    query.append({"gift_time_ticket=a%20b"});
    EXPECT_EQ(query.build(), "https://h/p?appVersion=1.15.0&osVersion=Linux%206.1%20x86_64&country=%C3%84T"
                             "&gift_time_ticket=a%20b");
    // Letters, digits, hyphen, underscore, full stop and tilde pass unchanged; the separators of
    // an address in the next check do not.
    EXPECT_EQ(percentEncode("A-z_0.9~"), "A-z_0.9~");
    EXPECT_EQ(percentEncode("a&b=c?d#e/f"), "a%26b%3Dc%3Fd%23e%2Ff");
}

} // namespace
