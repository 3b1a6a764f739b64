#include "game/map/LevelNode.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/FacebookPlayer.h"
#include "game/online/SocialProgressData.h"
#include "game/online/SocialProgressProvider.h"
#include "nxkit/core/PropertyValue.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/PngWriter.h"
#include "nxkit/platform/ios/IosFacebookManager.h"
#include "tests/game/map/screen/MapScreenFixture.h"
#include "tests/platform/ios/FakeSocialGraph.h"

#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A friend standing on a level of the map (0-based), with or without a picture in the cache.
struct MapFriend {
    const char* id;
    int32_t pack;
    int32_t level;
    bool picture;
};

NX3::PropertyValue mapFriendUser(const std::string& id)
{
    return NX3::PropertyValue(
        NX3::PropertyValue::Dictionary{{"id", NX3::PropertyValue(id)}, {"name", NX3::PropertyValue("friend " + id)}});
}

// The real social-network manager over a scripted social graph: who the friends are, and where the progress server
// says each of them stands.
class MapFriendPhotosTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        ASSERT_NE(manager->loadResource(FL_MAP_FRIEND, true), nullptr);
        NX::iOS::FacebookManager::instance().setClient(graph);
        FacebookPlayer::clearNameCache();
        graph->replies["me"] = mapFriendUser("7");
    }

    void TearDown() override
    {
        FacebookNetworkManager::instance()->logout();
        NX::iOS::FacebookManager::instance().setClient(nullptr);
        MapStructure::instance()->releaseElements();
        MapScreenTest::TearDown();
    }

    void logIn(const std::vector<MapFriend>& friends)
    {
        NX3::PropertyValue::Array list;
        ZArray<SocialProgressData>* progress = ZArray<SocialProgressData>::create();
        for (const MapFriend& f : friends) {
            list.push_back(mapFriendUser(f.id));
            if (f.picture) {
                const std::string path = FacebookPlayer::picturePath(f.id);
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                writePng(path, 4, 4, std::vector<uint8_t>(64, 200));
            }
            Json::Value element(Json::objectValue);
            Json::Value account(Json::objectValue);
            account["type"] = "facebook";
            account["id"] = f.id;
            element["socialAccounts"].append(account);
            element["experience"]["global"]["pack"] = f.pack;
            element["experience"]["global"]["level"] = f.level;
            SocialProgressData* record = SocialProgressData::create();
            record->initWithJson(element);
            progress->addObject(record);
        }
        graph->replies["me/friends?limit=10000"] =
            NX3::PropertyValue(NX3::PropertyValue::Dictionary{{"data", NX3::PropertyValue(std::move(list))}});
        graph->token = "T";
        FacebookNetworkManager::instance()->login(false);
        FacebookNetworkManager::instance()->progressOfFriendsReceived(SocialProgressProvider::instance(), progress);
    }

    int32_t friendsOn(const char* id)
    {
        auto* place = static_cast<LevelNode*>(node(id));
        return LevelElement::createForNode(place)->getFriendsLayer()->childrenCount();
    }

    std::shared_ptr<FakeGraph> graph = std::make_shared<FakeGraph>();
};

} // namespace

// Leaving the map by its home button asks the social network for the player's profile again, for the menu; logged
// out, nothing is asked (the request could only fail).
TEST_F(MapFriendPhotosTest, HomeRefreshesThePlayersProfile)
{
    MapSelectController* screen = enterNewMap();
    screen->onButtonPressed(MapSelectController::Home);
    EXPECT_TRUE(graph->requests.empty()) << "logged out";
    logIn({});
    graph->requests.clear();
    screen->onButtonPressed(MapSelectController::Home);
    EXPECT_EQ(graph->requests, std::vector<std::string>{"me"});
    screen->release();
}

// The level's friends come from the social network: those whose progress stands on it and whose picture is there,
// each in a frame of its own; none while logged out.
TEST_F(MapFriendPhotosTest, FriendsOfTheSocialNetworkStandOnTheirLevels)
{
    EXPECT_EQ(friendsOn("1-2"), 0) << "logged out";
    logIn({{"101", 0, 1, true}, {"102", 0, 1, true}, {"103", 0, 2, true}, {"104", 0, 1, false}});
    ASSERT_TRUE(FacebookNetworkManager::instance()->isLoggedIn());
    EXPECT_EQ(friendsOn("1-2"), 2) << "the friend without a picture is left out";
    EXPECT_EQ(friendsOn("1-3"), 1);
    EXPECT_EQ(friendsOn("1-4"), 0);
    FacebookNetworkManager::instance()->logout();
    EXPECT_EQ(friendsOn("1-2"), 0) << "logged out again";
}
