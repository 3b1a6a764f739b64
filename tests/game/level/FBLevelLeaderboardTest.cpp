#include "game/level/FBLevelLeaderboard.h"
#include "game/online/SocialEvents.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/level/ResultScreenFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The strip over a scripted social network: who is logged in, the player and the friends with their scores.
class FBLevelLeaderboardTest : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        for (int64_t resource : {IMG_RESULT_SCREEN_FB, FL_RESULT_SCREEN_FB})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        social = FacebookNetworkManager::instance();
        social->logOut();
        social->setFriends({});
        social->loginSucceeds = false;
        social->loginRequests = 0;
        player = std::make_shared<FacebookPlayer>("me");
        player->local = true;
        social->setCurrentPlayer(player);
        subscription = NX3::getEventBus()->subscribeVoid<Events::FacebookConnected>(
            [this](const Events::FacebookConnected& e) { connected.push_back(e.source); });
        FBLevelLeaderboard::internetReachable = [this] { return online; };
    }

    void TearDown() override
    {
        subscription = NX3::Subscription();
        social->setCurrentPlayer(nullptr);
        social->setFriends({});
        social->logOut();
        ResultScreenTest::TearDown();
    }

    FBLevelLeaderboard* makeStrip(int32_t location)
    {
        FBLevelLeaderboard* strip = FBLevelLeaderboard::alloc()->initWith(location);
        root->addChild(strip);
        return strip;
    }

    void logIn()
    {
        social->loginSucceeds = true;
        social->login(false);
    }

    static std::shared_ptr<FacebookPlayer> friendWith(const char* name, int32_t score)
    {
        auto friendPlayer = std::make_shared<FacebookPlayer>(name);
        friendPlayer->setLevelScore(1, 3, score);
        return friendPlayer;
    }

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
    std::shared_ptr<FacebookPlayer> player;
    NX3::Subscription subscription;
    std::vector<std::string> connected;
    bool online = true;
};

TEST_F(FBLevelLeaderboardTest, APlayerAloneIsFirstCrownedAndHighlighted)
{
    logIn();
    social->setFriends({friendWith("no score", 0)});
    FBLevelLeaderboard* strip = makeStrip(1);
    strip->loadForLevel(1, 3);
    EXPECT_FALSE(strip->connectPrompt->isEnabled());
    EXPECT_TRUE(strip->list->isEnabled());
    const auto ranked = entries(strip);
    ASSERT_EQ(ranked.size(), 1u) << "a friend without a score on the level is left out";
    EXPECT_EQ(ranked[0]->rank, 1);
    EXPECT_TRUE(ranked[0]->highlighted);
    ASSERT_NE(ranked[0]->crown, nullptr);
    EXPECT_TRUE(ranked[0]->crown->isTimelinePlaying(4));
}

TEST_F(FBLevelLeaderboardTest, FriendsRankAroundThePlayerByTheirScore)
{
    // the player's score is the sum of the level's three modes
    setLevelScore(1, 3, 0, 3000);
    setLevelScore(1, 3, 2, 1000);
    logIn();
    social->setFriends({friendWith("third", 3000), friendWith("first", 5000), friendWith("none", 0),
                        friendWith("fourth", 1000)});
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
    step(0.1f);
    BaseElement* frame = ranked[1]->element->getChildWithName(ZString::createWithUtf8("fb_frame"));
    EXPECT_GT(frame->color.g, 0.95f) << "the player's frame is lit";
}

TEST_F(FBLevelLeaderboardTest, ConnectingOfflineShowsTheNoticeAndPostsNothing)
{
    FBLevelLeaderboard* strip = makeStrip(1);
    strip->loadForLevel(1, 3);
    EXPECT_TRUE(strip->connectPrompt->isEnabled());
    EXPECT_FALSE(strip->list->isEnabled());
    online = false;
    social->loginSucceeds = true;
    const int32_t before = strip->childrenCount();
    strip->onButtonPressed(FBLevelLeaderboard::CONNECT_BUTTON);
    EXPECT_EQ(strip->childrenCount(), before + 1) << "the no-connection notice";
    EXPECT_EQ(social->loginRequests, 0);
    EXPECT_TRUE(connected.empty());
}

TEST_F(FBLevelLeaderboardTest, AConnectionIsAnnouncedWithThePlaceOfTheStrip)
{
    struct Case {
        int32_t location;
        const char* source;
    };
    const Case cases[] = {{0, "levwonscr"}, {1, "map"}, {7, "unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        social->logOut();
        connected.clear();
        FBLevelLeaderboard* strip = makeStrip(c.location);
        strip->loadForLevel(1, 3);
        social->loginSucceeds = true;
        strip->onButtonPressed(FBLevelLeaderboard::CONNECT_BUTTON);
        EXPECT_EQ(connected, std::vector<std::string>{c.source});
        EXPECT_FALSE(strip->connectPrompt->isEnabled());
        root->removeChild(strip);
        ZAutoreleasePool::drain();
        EXPECT_FALSE(social->hasDelegate(strip)) << "a strip that is gone hears no login";
    }
}

} // namespace
