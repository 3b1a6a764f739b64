#pragma once

#include "game/map/screen/MapNodeElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>

class Button;
class LevelNode;

/// A level on the map: the candy button with the level's medals, enabled once the level is
/// open; over it while locked, the locked look, which breaks open when the level opens; a
/// blinking ring while the character stands on the level.
class LevelElement : public MapNodeElement, public ButtonDelegate {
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

    bool isLocked() const { return locked; }
    bool isBlinking() const { return blinkContainer && blinkContainer->visible; }
    /// How many medals the button carries, and how many of them are won.
    int32_t getMedalCount() const { return medalCount; }
    int32_t getWonMedalCount() const { return wonMedalCount; }
    Button* getButton() const { return levelButton; }
    /// The locked look; null once the level was open when the element was made.
    BaseElement* getLockedLook() const { return lockedWrapper; }
    LevelNode* getNode() const { return node; }

    static constexpr float kOpeningSeconds = 0.5f;

private:
    LevelElement() = default;
    void build(LevelNode* levelNode);
    BaseElement* createCandy();
    void addMedal(BaseElement* candy, float offsetX, int32_t mode);
    void finishOpening();

    LevelNode* node = nullptr;
    BaseElement* blinkContainer = nullptr;
    BaseElement* lockedWrapper = nullptr;
    Button* levelButton = nullptr;
    bool locked = false;
    int32_t medalCount = 0;
    int32_t wonMedalCount = 0;
};
