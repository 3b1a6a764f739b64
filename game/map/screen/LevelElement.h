#pragma once

#include "game/map/screen/GraphElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>
#include <functional>
#include <vector>

class Button;
class FlashAnimation;
class LevelNode;
class Text;
struct Vector;

/// A level on the map: the candy button with the level's medals, enabled once the level is
/// open; over it while locked, the locked look, which breaks open when the level opens; a
/// blinking ring while the character stands on the level.
class LevelElement : public GraphElement, public ButtonDelegate {
public:
    /// Autoreleased; positioned on the node.
    static LevelElement* createForNode(LevelNode* node);
    const char* className() const override { return "LevelElement"; }

    void onButtonPressed(int32_t id) override;
    /// The locked look breaks open (about half a second), then the node finishes its opening.
    void playOpening() override;
    void startBlinking();
    void stopBlinking();
    /// Squash and stretch of the candy button.
    void bounce();
    /// Layer 0 the level without its friends, layer 1 the friends alone, above every node.
    void drawLayer(int32_t layer) override;

    bool isLocked() const { return locked; }
    /// On from the landing until the character leaves; the ring's going out plays after it.
    bool isBlinking() const { return blinking; }
    /// How many medals the button carries, and how many of them are won.
    int32_t getMedalCount() const { return medalCount; }
    int32_t getWonMedalCount() const { return wonMedalCount; }
    Button* getButton() const { return levelButton; }
    /// The holder of the locked look (the level file's part of the node's skin); null once the level was open when
    /// the element was made.
    BaseElement* getLockedLook() const { return lockedWrapper; }
    LevelNode* getNode() const { return node; }
    /// The friends' frames, each with a photo.
    BaseElement* getFriendsLayer() const { return friendsLayer; }
    /// The level's ordinal under the candy, with the developer information on; else null.
    Text* getOrdinalLabel() const { return ordinalLabel; }

    /// The photos (autoreleased elements) of the friends whose progress stands on the level, in the social
    /// network's order; none while logged out.
    static std::vector<BaseElement*> socialNetworkFriendPhotos(int32_t pack, int32_t level);
    /// Where the level takes its friends' photos from: the social network's friends; tests replace it.
    static inline std::function<std::vector<BaseElement*>(int32_t pack, int32_t level)> friendPhotos =
        socialNetworkFriendPhotos;

    static constexpr float kOpeningSeconds = 0.5f;

private:
    LevelElement() = default;
    void build(LevelNode* levelNode);
    /// The candy of the level's file in one pose, with its medals once the level is open.
    BaseElement* createCandy(int32_t pose);
    void addMedals(BaseElement* candy);
    void addMedal(BaseElement* place, int32_t mode);
    BaseElement* createLockedLook() const;
    void addLockedWrapper(const Vector& size);
    void finishOpening();
    void addFriends();
    void addOrdinalLabel();
    /// Made on the first blink.
    FlashAnimation* blinkAnimation();

    LevelNode* node = nullptr;
    BaseElement* blinkContainer = nullptr;
    /// Receives the shards while the lock breaks.
    BaseElement* openingHolder = nullptr;
    BaseElement* lockedWrapper = nullptr;
    Button* levelButton = nullptr;
    BaseElement* friendsLayer = nullptr;
    Text* ordinalLabel = nullptr;
    bool locked = false;
    bool coinLevel = false;
    bool blinking = false;
    int32_t medalCount = 0;
    int32_t wonMedalCount = 0;
};
