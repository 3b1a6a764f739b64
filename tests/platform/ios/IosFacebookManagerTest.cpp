#include "nxkit/platform/ios/IosFacebookManager.h"

#include "nxkit/platform/host/SocialNetworkClient.h"
#include "nxkit/platform/ios/FacebookManagerDelegate.h"
#include "tests/platform/ios/FakeSocialGraph.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using NX3::PropertyValue;

namespace {

PropertyValue user(const std::string& id, const std::string& name)
{
    return PropertyValue(PropertyValue::Dictionary{{"id", PropertyValue(id)}, {"name", PropertyValue(name)}});
}

PropertyValue page(PropertyValue::Array users, const std::string& next = "")
{
    PropertyValue::Dictionary result{{"data", PropertyValue(std::move(users))}};
    if (!next.empty())
        result["paging"] = PropertyValue(PropertyValue::Dictionary{{"next", PropertyValue(next)}});
    return PropertyValue(std::move(result));
}

class RecordingFacebookDelegate : public NX::FacebookManagerDelegate {
public:
    void onFriendsLoaded(const std::map<std::string, NX::FacebookManager::UserData>& loaded) override
    {
        calls.push_back("friends");
        friends = loaded;
    }
    void onUserLoaded(const std::string& userId, const NX::FacebookManager::UserData& user) override
    {
        calls.push_back("user " + userId + " " + user.name);
    }
    void onRequestFailed() override { calls.push_back("request failed"); }
    void onLoggedIn(const std::string& token) override { calls.push_back("logged in " + token); }
    void onLoggedOut() override { calls.push_back("logged out"); }
    void onLoginFailed() override { calls.push_back("login failed"); }

    std::vector<std::string> calls;
    std::map<std::string, NX::FacebookManager::UserData> friends;
};

class FacebookManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager.setClient(graph);
        manager.setDelegate(&delegate);
    }
    void TearDown() override
    {
        manager.setClient(nullptr);
        manager.setDelegate(nullptr);
    }

    using Calls = std::vector<std::string>;
    NX::iOS::FacebookManager& manager = NX::iOS::FacebookManager::instance();
    std::shared_ptr<FakeGraph> graph = std::make_shared<FakeGraph>();
    RecordingFacebookDelegate delegate;
};

struct LoginCase {
    const char* name;
    bool interactive;
    std::string storedToken;
    std::string outcome;
    std::vector<std::string> calls;
    size_t loginScreens;
};

} // namespace

TEST_F(FacebookManagerTest, LoginPaths)
{
    const LoginCase cases[] = {
        {"silent without token", false, "", "granted", {"login failed"}, 0},
        {"silent with token", false, "OLD", "granted", {"logged in OLD"}, 0},
        {"interactive with token", true, "OLD", "error", {"logged in OLD"}, 0},
        {"interactive granted", true, "", "granted", {"logged in NEW-TOKEN"}, 1},
        {"interactive cancelled", true, "", "cancelled", {"logged out", "login failed"}, 1},
        {"interactive error", true, "", "error", {"logged out", "login failed"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        graph->token = c.storedToken;
        graph->loginOutcome = c.outcome;
        graph->loginScreens.clear();
        delegate.calls.clear();
        manager.login(c.interactive, "ignored", {"public_profile", "user_friends"});
        EXPECT_EQ(delegate.calls, c.calls);
        ASSERT_EQ(graph->loginScreens.size(), c.loginScreens);
        if (c.loginScreens) {
            EXPECT_EQ(graph->loginScreens[0], (std::vector<std::string>{"public_profile", "user_friends"}));
        }
    }
}

TEST_F(FacebookManagerTest, DefaultClientFailsEveryLoginAndRequest)
{
    manager.setClient(nullptr);
    manager.login(true, "", {"public_profile"});
    manager.requestMe();
    manager.requestUser("5");
    manager.requestFriends();
    EXPECT_EQ(delegate.calls, (Calls{"logged out", "login failed", "request failed", "request failed"}))
        << "a failed friends page is only logged";
}

TEST_F(FacebookManagerTest, RequestMeKeepsThePlayersId)
{
    graph->replies["me"] = user("42", "Ada");
    manager.requestMe();
    EXPECT_EQ(delegate.calls, Calls{"user 42 Ada"});
    EXPECT_EQ(manager.getUserId(), "42");
    EXPECT_EQ(graph->lastParameters, (std::map<std::string, std::string>{{"fields", "id, name"}, {"locale", "en_GB"}}));

    graph->replies.clear();
    RecordingLogObserver log;
    manager.requestMe();
    EXPECT_EQ(delegate.calls.back(), "request failed");
    EXPECT_TRUE(log.contains("error = unknown path me"));
    manager.logout();
    EXPECT_EQ(manager.getUserId(), "42") << "kept across logout";
}

TEST_F(FacebookManagerTest, RequestUserNeedsADictionaryWithAnId)
{
    graph->replies["7"] = user("7", "Bo");
    graph->replies["8"] = PropertyValue("not a dictionary");
    graph->replies["9"] = PropertyValue(PropertyValue::Dictionary{{"name", PropertyValue("Nameless")}});
    manager.requestUser("7");
    manager.requestUser("8");
    manager.requestUser("9");
    EXPECT_EQ(delegate.calls, (Calls{"user 7 Bo", "request failed", "request failed"}));
}

TEST_F(FacebookManagerTest, FriendsArePagedAndJoined)
{
    graph->replies["me/friends?limit=10000"]
        = page({user("1", "One"), user("2", "Two")}, "https://graph.example/v2/me/friends?limit=10000&after=P2");
    graph->replies["me/friends?limit=10000&after=P2"]
        = page({user("2", "Two again"), user("3", "Three")}, "https://graph.example/me/friends?after=P3?junk");
    graph->replies["me/friends?after=P3"] = page({user("4", "Four"), PropertyValue("stray")});
    manager.requestFriends();
    EXPECT_EQ(graph->requests,
        (Calls{"me/friends?limit=10000", "me/friends?limit=10000&after=P2", "me/friends?after=P3"}));
    EXPECT_EQ(delegate.calls, Calls{"friends"});
    ASSERT_EQ(delegate.friends.size(), 4u);
    EXPECT_EQ(delegate.friends["2"].name, "Two again") << "a later entry replaces an earlier one";

    graph->replies["me/friends?limit=10000"] = page({user("9", "Nine")});
    manager.requestFriends();
    EXPECT_EQ(manager.friends().size(), 1u) << "each request starts empty";
}

struct FriendsPageCase {
    const char* name;
    PropertyValue reply;
    std::vector<std::string> calls;
};

TEST_F(FacebookManagerTest, OddFriendsPages)
{
    const FriendsPageCase cases[] = {
        {"no data, no paging", PropertyValue(PropertyValue::Dictionary{}), {"friends"}},
        {"next without a query", page({user("1", "One")}, "https://graph.example/nowhere"), {"friends"}},
        {"not a dictionary", PropertyValue("text"), {"friends"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        graph->requests.clear();
        graph->replies["me/friends?limit=10000"] = c.reply;
        manager.requestFriends();
        EXPECT_EQ(delegate.calls, c.calls);
        EXPECT_EQ(graph->requests.size(), 1u);
    }
}

TEST_F(FacebookManagerTest, EndlessPagingStops)
{
    graph->replies["me/friends?limit=10000"] = page({user("1", "One")}, "https://graph.example/me/friends?limit=10000");
    RecordingLogObserver log;
    manager.requestFriends();
    EXPECT_EQ(graph->requests.size(), 100u);
    EXPECT_EQ(delegate.calls, Calls{"friends"});
    EXPECT_TRUE(log.contains("longer than 100 pages"));
}

struct PictureCase {
    const char* name;
    std::string userId;
    uint32_t width;
    uint32_t height;
    std::string url;
};

TEST(FacebookManager, PictureAddresses)
{
    const PictureCase cases[] = {
        {"plain", "123", 64, 64, "https://graph.facebook.com/123/picture?width=64&height=64"},
        {"large numbers", "9", 4294967295u, 0, "https://graph.facebook.com/9/picture?width=4294967295&height=0"},
        {"path and query in the id", "../me?x=1#y", 64, 64,
            "https://graph.facebook.com/..%2Fme%3Fx%3D1%23y/picture?width=64&height=64"},
        {"non-ASCII", "\xC3\xA9", 1, 1, "https://graph.facebook.com/%C3%A9/picture?width=1&height=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX::FacebookManager::getPictureUrl(c.userId, c.width, c.height), c.url);
    }
}
