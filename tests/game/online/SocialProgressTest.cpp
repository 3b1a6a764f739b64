/*
 * Exercises the exchange of level scores with a progress server and of friends with a social
 * network, over HTTPS requests to a loopback server and a fake graph that answers from a table.
 * The fixture makes the provider and the network manager delegates of one another: a login fetches
 * the friend ids from the graph, the progress server is asked about them, and its parsed reply
 * fills the manager's friends. Provider, manager and UUID requester are shared instances that
 * outlive a test, so running requests must end and the player must be logged out before the
 * fixture goes. The tests at the end need no server and hand JSON straight to the parsers.
 */
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "game/online/UuidRequester.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/MenuStrings.h"
#include "nxkit/platform/host/NativeAlerts.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/IosFacebookManager.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/platform/ios/FakeAlerts.h"
#include "tests/platform/ios/FakeSocialGraph.h"

#include <json/json.h>

using NX3::PropertyValue;

namespace {

PropertyValue graphUser(const std::string& id, const std::string& name)
{
    return PropertyValue(PropertyValue::Dictionary{{"id", PropertyValue(id)}, {"name", PropertyValue(name)}});
}

// The first empty line ends the HTTP headers, and the 4 skips its two line breaks. A request
// without that mark gives the same empty string as one without a body.
std::string bodyOf(const std::string& request)
{
    const size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

Json::Value jsonOf(const std::string& text)
{
    Json::Value value;
    // The jsoncpp extraction throws on text that is no JSON, an empty body included, so a broken
    // report ends the test instead of reading as null.
    std::istringstream in(text);
    in >> value;
    return value;
}

// Of the four elements only the first can match a friend below: account 3 is not among the graph's
// friends, id 2 belongs to another network, and the last is no object. Level ids count from one,
// so "1_2" is read back as levelScore(0, 1). The number before the colon in customData is the hat
// code, here 7.
const char kFriendsReply[] = R"({"accountsExperience": [
  {"playerId": 11, "customData": "7:blue", "socialAccounts": [{"type": "facebook", "id": "1"}],
   "experience": {"global": {"pack": 1, "level": 4, "medals": 30},
                  "entities": [{"type": "level", "id": "1_2", "values": {"score": 900}}]}},
  {"playerId": 12, "socialAccounts": [{"type": "facebook", "id": "3"}]},
  {"playerId": 13, "socialAccounts": [{"type": "gamecenter", "id": "2"}]},
  "not an object"
]})";

} // namespace

/// The progress server and the picture host on one loopback HTTPS server, and a
/// social network answering from a table.
class SocialTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // The authority is set before any request is made, because the loopback server's
        // certificate comes from the tests' own authority.
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
        BuildSettings settings;
        settings.progressHost = "127.0.0.1:" + std::to_string(server.port());
        // Pictures come from the same server as the reports, so one request list shows both kinds
        // of traffic.
        settings.graphHost = settings.progressHost;
        applyBuildSettings(settings);
        server.route("/registration", {TestHttpServer::response(200, R"({"secure_id": "sid-42"})")});
        server.route("/experience", {TestHttpServer::response(200, kFriendsReply)});
        png = (freshTestFolder() / "picture.png").string();
        // 4 by 4 pixels of four bytes make the 64 bytes.
        writePng(png, 4, 4, std::vector<uint8_t>(64, 200));
        // Account 1 is the one id with a picture route. Tests that create players with other
        // usable ids put the picture in the cache first.
        server.route("/1/picture", {TestHttpServer::response(200, readFileBytes(png))});
        NX::iOS::FacebookManager::instance().setClient(graph);
        NX3::Host::setNativeAlerts(alerts);
        // Names are kept for the whole run, so one learnt by an earlier test would hide a request
        // that this test expects.
        FacebookPlayer::clearNameCache();
        provider()->addDelegate(manager());
        manager()->addDelegate(provider());
    }

    // Undoes SetUp on the shared instances. The logout comes while both delegates are still
    // attached, and the links are then removed in the reverse order of their making.
    void TearDown() override
    {
        // nothing may finish after the test's thread manager is gone
        runUntil([] { return !provider()->isReportRunning() && !UuidRequester::instance()->isRegistering(); });
        manager()->onLoggedOut();
        manager()->removeDelegate(provider());
        provider()->removeDelegate(manager());
        NX::iOS::FacebookManager::instance().setClient(nullptr);
        NX3::Host::setNativeAlerts(nullptr);
        OnlineTest::TearDown();
    }

    static SocialProgressProvider* provider() { return SocialProgressProvider::instance(); }
    static FacebookNetworkManager* manager() { return FacebookNetworkManager::instance(); }

    // Gives the matching requests in the order the server lists them. The path is compared as a
    // prefix, so "/registration" also finds requests with a query behind it.
    std::vector<std::string> requestsTo(const std::string& path) const
    {
        std::vector<std::string> found;
        for (const std::string& request : server.requests()) {
            // Searching backwards from position 0 can match at the very start only, which makes
            // this a cheap "starts with".
            if (request.rfind("POST " + path, 0) == 0 || request.rfind("GET " + path, 0) == 0)
                found.push_back(request);
        }
        return found;
    }

    /// A picture already in the cache: no download outlives the test.
    void cachePicture(const std::string& id)
    {
        // copy_file does not create missing folders, and a fresh test folder may not have the
        // caches folder yet.
        std::filesystem::create_directories(caches());
        std::filesystem::copy_file(png, FacebookPlayer::picturePath(id), std::filesystem::copy_options::overwrite_existing);
    }

    std::string png;
    TestHttpServer server{true};
    std::shared_ptr<FakeGraph> graph = std::make_shared<FakeGraph>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
};

// Registration and report go to the same path. Without a stored secure id the first request has an
// empty body and fetches "sid-42"; the second puts that id at the front of its query and carries
// the scores as JSON.
TEST_F(SocialTest, AFreshInstallRegistersThenReportsWithItsSecureIdFirst)
{
    setLevelScore(0, 0, 0, 500);
    provider()->reportProgressData();
    // Two recorded requests are not enough to go on: the server may have noted the second one
    // before the client has dealt with its reply.
    runUntil([this] { return requestsTo("/registration").size() == 2 && !provider()->isReportRunning(); });
    const std::vector<std::string> sent = requestsTo("/registration");
    EXPECT_EQ(sent[0].rfind("POST /registration?protocol=4&mac=", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("&application=mok2_f2p&"), std::string::npos);
    EXPECT_NE(sent[0].find("&have_bought=0 HTTP"), std::string::npos);
    EXPECT_EQ(bodyOf(sent[0]), "");
    EXPECT_EQ(sent[1].rfind("POST /registration?secure_id=sid-42&protocol=4&", 0), 0u) << sent[1];
    const Json::Value report = jsonOf(bodyOf(sent[1]));
    EXPECT_TRUE(report["socialAccounts"].isNull()) << "nobody is logged in";
    // Pack 0, level 0 is sent as "1_1", counted from one like the ids in the replies.
    EXPECT_EQ(report["experience"]["entities"][0]["id"].asString(), "1_1");
    // The custom data ends in its separator, so nothing follows the colon here.
    EXPECT_EQ(report["customData"].asString().back(), ':');
    EXPECT_EQ(UuidRequester::secureId(), "sid-42");
}

TEST_F(SocialTest, ASecondReportWhileOneRunsIsDroppedAndOneLevelSendsOneEntity)
{
    // With a secure id already stored no registration is needed, and the one request seen must be
    // the report itself.
    prefs->setStringForKey(key("sid-9"), UuidRequester::secureIdKey(), false);
    setLevelScore(2, 5, 1, 321);
    // This score is stored as well, so the single entity below shows that a report for one level
    // leaves the others out.
    setLevelScore(0, 0, 0, 10);
    provider()->reportProgressDataInternal(2, 5);
    // The second call comes while the first report is running. It is not queued for later: one
    // request is seen in all, with "3_6" for pack 2, level 5.
    provider()->reportProgressDataInternal(0, 0);
    runUntil([] { return !provider()->isReportRunning(); });
    const std::vector<std::string> sent = requestsTo("/registration");
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value entities = jsonOf(bodyOf(sent[0]))["experience"]["entities"];
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0]["id"].asString(), "3_6");
    EXPECT_EQ(entities[0]["values"]["score"].asInt(), 321);
}

TEST_F(SocialTest, AFailedRegistrationStoresNothingAndAnswersEveryWaiter)
{
    // Replaces the route from SetUp. The status is still 200, so the failure has to come from the
    // type of the field and not from HTTP.
    server.route("/registration", {TestHttpServer::response(200, R"({"secure_id": 42})")});
    std::vector<bool> outcomes;
    // Both calls are made before any reply is handled, so the second joins the running
    // registration. The callbacks hold a reference to the local list, and the wait below keeps it
    // alive until both have answered.
    UuidRequester::instance()->request([&](bool ok) { outcomes.push_back(ok); });
    UuidRequester::instance()->request([&](bool ok) { outcomes.push_back(ok); });
    runUntil([&] { return outcomes.size() == 2; });
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
    EXPECT_EQ(UuidRequester::secureId(), "") << "a number is no secure id";
    EXPECT_EQ(requestsTo("/registration").size(), 1u) << "one registration in flight";
}

// A friend must be in both lists: the graph names 1 and 2, the progress reply knows accounts 1 and
// 3, so 1 alone remains.
TEST_F(SocialTest, FriendsNeedTheSocialListAndAnAccountThere)
{
    // The player's own picture is cached to keep it out of the traffic. Friend 1 has none on
    // purpose, because its download is checked further down.
    cachePicture("42");
    graph->token = "T";
    graph->replies["me"] = graphUser("42", "Ada");
    // The table key is the whole graph request with its limit, so a change of the limit in the
    // manager must be repeated here.
    graph->replies["me/friends?limit=10000"] = PropertyValue(PropertyValue::Dictionary{{"data",
        PropertyValue(PropertyValue::Array{graphUser("1", "One"), graphUser("2", "Two")})}});
    manager()->login(false);
    // The login only starts the exchange; the friends appear once the progress server's reply has
    // been read.
    runUntil([] { return manager()->friends()->count() > 0; });
    ASSERT_EQ(manager()->friends()->count(), 1);
    FacebookPlayer* friendOne = manager()->friends()->objectAtIndex(0);
    EXPECT_EQ(friendOne->id()->getUtf8String(), "1");
    EXPECT_EQ(friendOne->progressData()->hatCode(), 7);
    EXPECT_EQ(friendOne->progressData()->levelScore(0, 1), 900);
    EXPECT_EQ(friendOne->progressData()->levelScore(7, 0), 0) << "an event pack asks outside the levels";
    EXPECT_EQ(readPrefsInt(PREFS_FACEBOOK_FRIENDS_COUNT), 1);
    ASSERT_NE(manager()->currentPlayer(), nullptr);
    EXPECT_EQ(manager()->currentPlayer()->name()->getUtf8String(), "Ada");
    const std::vector<std::string> asked = requestsTo("/experience");
    ASSERT_EQ(asked.size(), 1u);
    // Both graph friends are sent to the server. Friend 2 drops out later, for want of a matching
    // record in the reply.
    EXPECT_EQ(jsonOf(bodyOf(asked[0]))["socialAccounts"].size(), 2u);
    EXPECT_NE(cached(SocialProgressProvider::kCacheFileName), "<missing>");

    // Waiting polls hasPicture many times, yet the server must see a single download. The friend
    // is used up to here and not after the logout, which empties the list it came from.
    runUntil([&] { return friendOne->hasPicture(); });
    EXPECT_EQ(requestsTo("/1/picture").size(), 1u);

    manager()->logout();
    EXPECT_EQ(cached(SocialProgressProvider::kCacheFileName), "<missing>") << "logout removes the cache";
    EXPECT_EQ(manager()->friends()->count(), 0);
    // The stored count becomes -1 while the list itself counts 0, so code that reads this
    // preference must expect a negative value.
    EXPECT_EQ(readPrefsInt(PREFS_FACEBOOK_FRIENDS_COUNT), -1);
}

TEST_F(SocialTest, NamesAreAskedForOnceAndCachedForTheRun)
{
    for (const char* id : {"7", "9", "42"})
        cachePicture(id);
    // An empty name means that it has to be looked up. Resolved says that the wait is over, not
    // that a name was found, so callers still have to check name() for null.
    FacebookPlayer* offline = FacebookPlayer::create()->initWithUserData({"7", ""});
    EXPECT_TRUE(offline->isNameResolved()) << "logged out: nobody to ask";
    EXPECT_EQ(offline->name(), nullptr);

    // There is no reply for "9", which makes its lookup fail after the login.
    graph->token = "T";
    graph->replies["me"] = graphUser("42", "Ada");
    graph->replies["7"] = graphUser("7", "Seven");
    manager()->login(false);
    // The fake graph answers within the call, so the login and the name lookups below are checked
    // without waiting.
    ASSERT_TRUE(manager()->isLoggedIn());
    FacebookPlayer* waiting = FacebookPlayer::create()->initWithUserData({"9", ""});
    EXPECT_TRUE(waiting->isNameResolved()) << "the failed request ends the wait";
    EXPECT_EQ(waiting->name(), nullptr);
    // The same id came up empty while logged out. That result was not kept, so the name is asked
    // for now.
    FacebookPlayer* asked = FacebookPlayer::create()->initWithUserData({"7", ""});
    ASSERT_NE(asked->name(), nullptr);
    EXPECT_EQ(asked->name()->getUtf8String(), "Seven");
    // Forgets the requests so far, so that anything found at the end was caused by the next
    // player.
    graph->requests.clear();
    FacebookPlayer* again = FacebookPlayer::create()->initWithUserData({"7", ""});
    ASSERT_NE(again->name(), nullptr);
    EXPECT_EQ(again->name()->getUtf8String(), "Seven");
    EXPECT_TRUE(graph->requests.empty()) << "the cached name needs no request";
}

TEST_F(SocialTest, OnlyAnInteractiveLoginReportsItsFailure)
{
    graph->loginOutcome = "error";
    manager()->login(false);
    EXPECT_TRUE(alerts->shown.empty()) << "a silent login fails silently";
    // The same failure with an interactive login puts up exactly one alert, and pressing its
    // button takes it away.
    manager()->login(true);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->lastAlert().title, menuString(FacebookNetworkManager::kLoginFailedTitle)->getUtf8String());
    EXPECT_EQ(alerts->lastAlert().message, menuString(FacebookNetworkManager::kLoginFailedMessage)->getUtf8String());
    alerts->press(0);
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_FALSE(manager()->isLoggedIn());
}

TEST_F(SocialTest, AnIdThatIsNoPlainTokenGetsNoFileAndNoDownload)
{
    // The id becomes part of a file name and of a request path. Path separators, an empty id, a
    // space and excessive length are refused with an empty path, while letters of both cases,
    // digits, underscore and hyphen pass, as the last check shows.
    for (const char* id : {"../escape", "a/b", "", "x y", "0123456789012345678901234567890123456789012345678901234567890123456789"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FacebookPlayer::picturePath(id), "");
        FacebookPlayer* player = FacebookPlayer::create()->initWithUserData({id, "Name"});
        EXPECT_FALSE(player->hasPicture());
        EXPECT_EQ(player->picture(), nullptr);
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_NE(FacebookPlayer::picturePath("Ab_9-x"), "");
}

// One reply and what parsing it must give. The hat is compared only when a record is expected, and
// a null line means that nothing may be logged.
struct ReplyCase {
    const char* name;
    std::string reply;
    bool parses;
    int32_t records;
    int32_t hat;
    const char* line = nullptr;
};

std::vector<std::string> messagesOf(const RecordingLogObserver& log)
{
    std::vector<std::string> lines;
    for (const auto& line : log.messages)
        lines.push_back(line.message);
    return lines;
}

// Parsing fails only for text that is not JSON; wrong types inside valid JSON fall back to
// defaults. Custom data that is no string leaves the hat code at 4, while the string "hat:"
// without a number gives 0. A facebook account with a numeric id still yields a record, but an
// object in place of the account list yields none.
TEST(SocialProgressReply, WrongTypesReadAsMissing)
{
    const ReplyCase cases[] = {
        {"syntax error", "{", false, 0, 0, "The progress server's reply of 1 bytes is not JSON within the limits; dropped"},
        {"no array", "{}", true, 0, 0, "The progress server's reply has no accountsExperience list; read as no friends"},
        {"array of another type", R"({"accountsExperience": 5})", true, 0, 0,
         "The progress server's reply has no accountsExperience list; read as no friends"},
        {"fields of other types", R"({"accountsExperience": [{"playerId": "x", "customData": 3,
            "socialAccounts": [{"type": "facebook", "id": 77}], "experience": {"global": {"pack": "2"},
            "entities": [{"type": "level", "id": 8, "values": {"score": "9"}}, 4]}}]})", true, 1, 4},
        {"hat code not a number", R"({"accountsExperience": [{"customData": "hat:", "socialAccounts": [{"type": "facebook", "id": "5"}]}]})", true, 1, 0},
        {"account list of another type", R"({"accountsExperience": [{"socialAccounts": {"type": "facebook"}}]})", true, 0, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZArray<SocialProgressData>* records = ZArray<SocialProgressData>::create();
        RecordingLogObserver log;
        EXPECT_EQ(SocialProgressProvider::parseFriendsReply(c.reply, records), c.parses);
        // Comparing whole lists also catches a message that no case expects.
        EXPECT_EQ(c.line ? std::vector<std::string> {c.line} : std::vector<std::string> {}, messagesOf(log));
        ASSERT_EQ(records->count(), c.records);
        if (c.records) {
            EXPECT_EQ(records->objectAtIndex(0)->hatCode(), c.hat);
            EXPECT_EQ(records->objectAtIndex(0)->pack(), 0);
        }
    }
}

// Five entities go in and one counts: "8_1" is past the last pack, "1_25" past the last level,
// "2_3" scores 0 and "2_x" has no level number. "7_24" is the last level of the last pack and
// lands at (6, 23).
TEST(SocialProgressReply, EntitiesOutsideTheLevelsAreIgnored)
{
    Json::Value element = jsonOf(R"({"socialAccounts": [{"type": "gamecenter", "id": "g"}, {"type": "facebook", "id": "f"}],
        "experience": {"entities": [{"type": "level", "id": "8_1", "values": {"score": 5}},
            {"type": "level", "id": "1_25", "values": {"score": 5}}, {"type": "level", "id": "2_3", "values": {"score": 0}},
            {"type": "level", "id": "2_x", "values": {"score": 5}}, {"type": "level", "id": "7_24", "values": {"score": 6}}]}})");
    SocialProgressData* record = SocialProgressData::create();
    record->initWithJson(element);
    EXPECT_EQ(record->accountId("facebook"), "f") << "taken when any account is the network's";
    int32_t total = 0;
    for (int32_t pack = 0; pack < ProgressData::kPacks; ++pack) {
        for (int32_t level = 0; level < ProgressData::kLevels; ++level)
            total += record->levelScore(pack, level);
    }
    // The sum over all levels shows that no ignored entity ended up in some other slot.
    EXPECT_EQ(total, 6);
    EXPECT_EQ(record->levelScore(6, 23), 6);
    // Reading outside the table gives 0 too, for a negative pack as well as for one step past
    // either end.
    for (auto [pack, level] : {std::pair{-1, 0}, {7, 0}, {0, 24}, {50, 3}, {51, 0}})
        EXPECT_EQ(record->levelScore(pack, level), 0);
}
