/*
 * Checks the friends' ranking strip from the login down to the pixels. A scripted graph answers
 * the real network manager's requests for the player and the friends, and logIn then hands the
 * manager the friends' scores as parsed progress records. A strip made by makeStrip reads all this
 * when loadForLevel is called, so the graph's replies, the login and the scores have to be in
 * place before it. The tests then look at the ranked entries, the requests sent, the connect
 * events or the drawn frame.
 */
#include "game/level/FBLevelLeaderboard.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/SocialEvents.h"
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/PropertyValue.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/IosFacebookManager.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/level/FramePixels.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/level/ResultScreenFixture.h"
#include "tests/platform/ios/FakeSocialGraph.h"

#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using NX3::PropertyValue;

/// A friend of the social network with a score on level 4 of pack 2, or none.
struct Friend {
    const char* id;
    const char* name;
    // Zero stands for no score: progressOf then leaves the level out of the record altogether.
    int32_t score;
};

// Has the shape of the graph's answer for one person, used both for "me" and for the items of the
// friends list.
PropertyValue graphUser(const std::string& id, const std::string& name)
{
    return PropertyValue(PropertyValue::Dictionary{{"id", PropertyValue(id)}, {"name", PropertyValue(name)}});
}

// The strip over the real social-network manager: a scripted social graph says who the player and the friends
// are, and the progress server's friends reply is handed to the manager as the progress provider would.
class FBLevelLeaderboardTest : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        for (int64_t resource : {IMG_RESULT_SCREEN_FB, FL_RESULT_SCREEN_FB})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        social = FacebookNetworkManager::instance();
        NX::iOS::FacebookManager::instance().setClient(graph);
        // The name cache is static and outlives a test, so names from an earlier one would
        // otherwise carry over.
        FacebookPlayer::clearNameCache();
        graph->replies["me"] = graphUser("42", "me");
        // An empty list still gives the friends request an answer in tests that never call logIn.
        setFriendList({});
        cachePicture("42");
        subscription = NX3::getEventBus()->subscribeVoid<Events::FacebookConnected>(
            [this](const Events::FacebookConnected& e) { connected.push_back(e.source); });
        // The flag is read at each call, so a test can go offline after its strip is made.
        FBLevelLeaderboard::internetReachable = [this] { return online; };
    }

    void TearDown() override
    {
        // The subscription goes first, so nothing is written to the fixture during the teardown,
        // and the logout runs while the manager still has its client.
        subscription = NX3::Subscription();
        social->logout();
        NX::iOS::FacebookManager::instance().setClient(nullptr);
        ResultScreenTest::TearDown();
    }

    FBLevelLeaderboard* makeStrip(int32_t location)
    {
        FBLevelLeaderboard* strip = FBLevelLeaderboard::alloc()->initWith(location);
        root->addChild(strip);
        return strip;
    }

    /// A strip for a player who is not logged in, drawn on white and kept under `shot`.
    FBLevelLeaderboard* drawLoggedOutStrip(const std::string& shot)
    {
        FBLevelLeaderboard* strip = makeStrip(1);
        // Pack and level count from zero here: (1, 3) is the level that the progress records call
        // "2_4".
        strip->loadForLevel(1, 3);
        step(0.1f);
        drawFrame(1.0f, 1.0f, 1.0f);
        keepScreenshot(shot);
        return strip;
    }

    /// Pictures already in the cache: no download starts.
    static void cachePicture(const std::string& id)
    {
        const std::string path = FacebookPlayer::picturePath(id);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Two by two pixels of four bytes make the 16 bytes, all of the same value.
        writePng(path, 2, 2, std::vector<uint8_t>(16, 180));
    }

    void setFriendList(PropertyValue::Array list)
    {
        // The key must equal the request text exactly, limit included, for the reply to be found.
        graph->replies["me/friends?limit=10000"]
            = PropertyValue(PropertyValue::Dictionary{{"data", PropertyValue(std::move(list))}});
    }

    /// Logs in with a stored token; the friends' progress then arrives from the progress server.
    void logIn(const std::vector<Friend>& friends)
    {
        // The order is that of a real session. Friends and their pictures are prepared before
        // login, which asks for them, and the scores come afterwards in a separate reply.
        PropertyValue::Array list;
        for (const Friend& f : friends) {
            list.push_back(graphUser(f.id, f.name));
            cachePicture(f.id);
        }
        setFriendList(std::move(list));
        graph->token = "T";
        social->login(false);
        ZArray<SocialProgressData>* progress = ZArray<SocialProgressData>::create();
        for (const Friend& f : friends)
            progress->addObject(progressOf(f));
        social->progressOfFriendsReceived(SocialProgressProvider::instance(), progress);
    }

    // Built as JSON and parsed by the record itself, so the tests cover the reading of the
    // server's format too. The account id ties the record to the friend of the same id in the
    // graph.
    static SocialProgressData* progressOf(const Friend& f)
    {
        Json::Value element(Json::objectValue);
        Json::Value account(Json::objectValue);
        account["type"] = "facebook";
        account["id"] = f.id;
        element["socialAccounts"].append(account);
        if (f.score > 0) {
            Json::Value entity(Json::objectValue);
            entity["type"] = "level";
            // Pack and level count from one in this id, so "2_4" matches loadForLevel(1, 3).
            entity["id"] = "2_4";
            entity["values"]["score"] = f.score;
            element["experience"]["entities"].append(entity);
        }
        SocialProgressData* record = SocialProgressData::create();
        record->initWithJson(element);
        return record;
    }

    // The row can hold children other than entries, so the cast picks the entries out. They keep
    // the row's order, which lets the tests compare position with rank.
    std::vector<FBLevelLeaderboard::LeaderEntry*> entries(FBLevelLeaderboard* strip)
    {
        std::vector<FBLevelLeaderboard::LeaderEntry*> found;
        for (int32_t i = 0; i < strip->row->childrenCount(); ++i) {
            if (auto* entry = dynamic_cast<FBLevelLeaderboard::LeaderEntry*>(strip->row->getChild(i)))
                found.push_back(entry);
        }
        return found;
    }

    FacebookNetworkManager* social = nullptr;
    std::shared_ptr<FakeGraph> graph = std::make_shared<FakeGraph>();
    NX3::Subscription subscription;
    std::vector<std::string> connected;
    bool online = true;
};

TEST_F(FBLevelLeaderboardTest, APlayerAloneIsFirstCrownedAndHighlighted)
{
    logIn({{"1", "no score", 0}});
    // Makes sure the friend is known, so that the missing entry below comes from the missing score
    // and not from a failed login.
    ASSERT_EQ(social->friends()->count(), 1);
    FBLevelLeaderboard* strip = makeStrip(1);
    strip->loadForLevel(1, 3);
    EXPECT_FALSE(strip->connectPrompt->isEnabled());
    EXPECT_TRUE(strip->list->isEnabled());
    const auto ranked = entries(strip);
    ASSERT_EQ(ranked.size(), 1u) << "a friend without a score on the level is left out";
    EXPECT_EQ(ranked[0]->rank, 1);
    EXPECT_TRUE(ranked[0]->highlighted);
    ASSERT_NE(ranked[0]->crown, nullptr);
    // Timeline 4 belongs to the crown; the entry's own element plays 0 to 3, as the next test
    // shows.
    EXPECT_TRUE(ranked[0]->crown->isTimelinePlaying(4));
}

TEST_F(FBLevelLeaderboardTest, FriendsRankAroundThePlayerByTheirScore)
{
    // the player's score is the sum of the level's three modes
    setLevelScore(1, 3, 0, 3000);
    // Mode 1 gets no score, so the sum is 3000 + 0 + 1000 = 4000, which puts the player between
    // the friends with 5000 and 3000.
    setLevelScore(1, 3, 2, 1000);
    // The friends come unsorted, so the strip has to order them: 5000, the player's 4000, 3000,
    // 1000. The one without a score drops out, which leaves four entries from four friends and the
    // player.
    logIn({{"3", "third", 3000}, {"1", "first", 5000}, {"5", "none", 0}, {"4", "fourth", 1000}});
    ASSERT_EQ(social->friends()->count(), 4);
    FBLevelLeaderboard* strip = makeStrip(0);
    strip->loadForLevel(1, 3);
    const auto ranked = entries(strip);
    ASSERT_EQ(ranked.size(), 4u);
    struct Expected {
        const char* name;
        bool highlighted;
        bool crowned;
        int32_t timeline;
    };
    // The timeline depends on the place relative to the player: 3 just before, 1 for the player, 2
    // just after and 0 further on. The crown depends on the rank alone and stays with the first.
    const Expected expected[] = {
        {"first, stepping aside", false, true, 3},
        {"the player", true, false, 1},
        {"right after the player", false, false, 2},
        {"later", false, false, 0},
    };
    for (size_t i = 0; i < ranked.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(ranked[i]->rank, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(ranked[i]->highlighted, expected[i].highlighted);
        EXPECT_EQ(ranked[i]->crown != nullptr, expected[i].crowned);
        EXPECT_TRUE(ranked[i]->element->isTimelinePlaying(expected[i].timeline));
    }
    // The timelines must advance before the frame takes on its lit colour.
    step(0.1f);
    BaseElement* frame = ranked[1]->element->getChildWithName(ZString::createWithUtf8("fb_frame"));
    EXPECT_GT(frame->color.g, 0.95f) << "the player's frame is lit";
}

// Logged in but not yet told who the player is: the strip hides and asks for the player and the friends both.
TEST_F(FBLevelLeaderboardTest, WithoutACurrentPlayerTheStripHidesAndAsksForThePlayerAndTheFriends)
{
    // an answer without an id names no player
    graph->replies["me"] = PropertyValue(PropertyValue::Dictionary{});
    // The empty answer replaces the one from SetUp before the login asks for it, so the manager
    // ends up logged in without a player.
    logIn({{"1", "first", 5000}});
    ASSERT_TRUE(social->isLoggedIn());
    ASSERT_EQ(social->currentPlayer(), nullptr);
    // The login has sent requests of its own; clearing them leaves those that loadForLevel causes.
    graph->requests.clear();
    FBLevelLeaderboard* strip = makeStrip(1);
    strip->loadForLevel(2, 4);
    EXPECT_FALSE(strip->isEnabled());
    EXPECT_EQ(graph->requests, (std::vector<std::string>{"me", "me/friends?limit=10000"}));
}

// The bar along the bottom: the mirrored end piece at the left, the tile repeated, the end piece again at the
// right; the bar's parts follow the screen's bottom edge when the screen is taller than the design.
TEST_F(FBLevelLeaderboardTest, TheBarIsTiledBetweenItsEndPiecesAndFollowsTheScreensBottom)
{
    FBLevelLeaderboard* strip = drawLoggedOutStrip("fb-leaderboard-bar");
    const FramePixels frame;
    const int y = kScreenHeight - 4;
    // The samples lie four pixels above the bottom edge: one just inside each end, and one 60
    // pixels in, where the tile should be. The end pieces are compared with each other and with
    // the tile, so the test needs no fixed colours.
    const Pixel leftEnd = frame.at(4, y), tile = frame.at(60, y), rightEnd = frame.at(kScreenWidth - 4, y);
    EXPECT_FALSE(isNear(tile, 255, 255, 255, 8)) << "no bar drawn";
    EXPECT_TRUE(isNear(leftEnd, rightEnd.r, rightEnd.g, rightEnd.b, 3)) << "both ends are the end piece";
    EXPECT_FALSE(isNear(rightEnd, tile.r, tile.g, tile.b, 3)) << "the bar's right end is the end piece, not the tile";
    EXPECT_TRUE(isNear(frame.at(kScreenWidth - 60, y), tile.r, tile.g, tile.b, 3)) << "the tile runs to the end piece";

    ScreenSizeMgr::setDrawableSize(kScreenWidth, kScreenHeight + 176);
    // The shift is asked of the size manager, not taken as 176, since design units and screen
    // pixels may differ.
    const float below = ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_DESIGN, ScreenSizeMgr::ANCHOR_SCREEN).bottom;
    ASSERT_GT(below, 0.0f);
    for (int32_t i = 0; i < strip->childrenCount(); ++i) {
        BaseElement* part = strip->getChild(i);
        SCOPED_TRACE(part->className());
        // The connect prompt rests 12 units above the others, so with a shift of 100 it would
        // stand at 88 and they at 100. No step runs after the resize, so the parts have to move at
        // once.
        const float home = part == strip->connectPrompt ? -12.0f : 0.0f;
        EXPECT_FLOAT_EQ(part->y, home + below);
    }
}

// The connect button is drawn at 0.7 of its size: it must shrink towards its left edge, or it reaches over the
// start of the text beside it.
TEST_F(FBLevelLeaderboardTest, TheConnectButtonEndsBeforeItsText)
{
    FBLevelLeaderboard* strip = drawLoggedOutStrip("fb-leaderboard-connect");
    const FramePixels frame;
    ASSERT_EQ(strip->connectPrompt->childrenCount(), 2);
    const BaseElement* button = strip->connectPrompt->getChild(0);
    // The drawn positions are set by drawing, so they are read after drawLoggedOutStrip. The
    // height is the button's full one, so the band also covers the button at its reduced size.
    const int top = static_cast<int>(button->drawY);
    const int bottom = static_cast<int>(button->drawY + button->height);
    const int textLeft = static_cast<int>(strip->connectPrompt->getChild(1)->drawX);
    // Each channel may be off by 24, so green from 101 to 149 passes; that leaves room for the
    // button's shading.
    const auto buttonGreen = [](const Pixel& p) { return isNear(p, 38, 125, 48, 24); };
    // This count gives the next one its meaning: if no button were drawn at all, finding none of
    // its green beside the text would prove nothing.
    EXPECT_GT(frame.count(0, top, textLeft, bottom, buttonGreen), 200) << "the button is drawn left of the text";
    EXPECT_EQ(frame.count(textLeft, top, kScreenWidth, bottom, buttonGreen), 0) << "the button reaches into the text";
}

TEST_F(FBLevelLeaderboardTest, ConnectingOfflineShowsTheNoticeAndPostsNothing)
{
    FBLevelLeaderboard* strip = makeStrip(1);
    strip->loadForLevel(1, 3);
    EXPECT_TRUE(strip->connectPrompt->isEnabled());
    EXPECT_FALSE(strip->list->isEnabled());
    // Set after the strip has loaded, so it is the press that meets the missing connection.
    online = false;
    const int32_t before = strip->childrenCount();
    strip->onButtonPressed(FBLevelLeaderboard::CONNECT_BUTTON);
    EXPECT_EQ(strip->childrenCount(), before + 1) << "the no-connection notice";
    EXPECT_TRUE(graph->loginScreens.empty()) << "no login was asked for";
    EXPECT_FALSE(social->isLoggedIn());
    EXPECT_TRUE(connected.empty());
}

TEST_F(FBLevelLeaderboardTest, AConnectionIsAnnouncedWithThePlaceOfTheStrip)
{
    struct Case {
        int32_t location;
        const char* source;
    };
    // Locations 0 and 1 have names of their own, and 7 shows what any unlisted number is reported
    // as.
    const Case cases[] = {{0, "levwonscr"}, {1, "map"}, {7, "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The case before ends logged in, and a logged-in player would not get the connect prompt.
        social->logout();
        connected.clear();
        graph->loginScreens.clear();
        FBLevelLeaderboard* strip = makeStrip(c.location);
        strip->loadForLevel(1, 3);
        strip->onButtonPressed(FBLevelLeaderboard::CONNECT_BUTTON);
        EXPECT_EQ(graph->loginScreens.size(), 1u) << "the login screen was shown";
        // Checked straight after the press with no step between, so the scripted login has to
        // finish within the call.
        EXPECT_EQ(connected, std::vector<std::string>{c.source});
        EXPECT_FALSE(strip->connectPrompt->isEnabled());
        // Removing the strip drops the root's hold and the drain drops the pool's, so it is really
        // gone before the next login. The second login must then add nothing to the list.
        root->removeChild(strip);
        ZAutoreleasePool::drain();
        social->logout();
        social->login(true);
        EXPECT_TRUE(social->isLoggedIn());
        EXPECT_EQ(connected, std::vector<std::string>{c.source}) << "a strip that is gone hears no login";
    }
}

} // namespace
