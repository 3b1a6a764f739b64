#include "game/elements/Star.h"

#include "game/elements/Gubbo.h"
#include "game/progression/missions/MissionManager.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StarTest : public LevelPlayTest {
protected:
    Star* star(int32_t i) const { return static_cast<Star*>(scene->getList(GameScene::STARS)->objectAtIndex(i)); }

    /// Mission codes sent since the level loaded, in order, of the star events only.
    std::vector<int32_t> starEvents() const
    {
        std::vector<int32_t> codes;
        for (const auto& [code, value] : MissionManager::instance()->getRecordedEvents()) {
            if (code == Star::MISSION_STAR || code == Star::MISSION_STAR_BY_CHARACTER ||
                code == Star::MISSION_MOVING_STAR)
                codes.push_back(code);
        }
        return codes;
    }
};

} // namespace

// A star is collected when the falling candy's body touches its sensor, not by distance: 25 level units (50 px)
// beside the candy's fall the bodies overlap (30 + 32 px), 35 units (70 px) beside they do not. The character
// is pleased by the star the candy took.
TEST_F(StarTest, CollectedByTheCandysTouch)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="40" y="412"/>
      <candy id="candy" x="160" y="50"/>
      <star x="185" y="150"/>
      <star x="125" y="250"/>
    </layer></map>)");
    MissionManager::instance()->clearRecordedEvents();
    // a collected star leaves the scene
    Star* beside = star(0);
    Star* farther = star(1);
    beside->retain();
    farther->retain();
    step(40);
    EXPECT_TRUE(beside->isCollected()) << "touched 50 px beside";
    EXPECT_FALSE(farther->isCollected()) << "70 px beside stays";
    EXPECT_EQ(scene->getStarsCollected(), 1);
    EXPECT_EQ(starEvents(), std::vector<int32_t>{Star::MISSION_STAR});
    auto* gubbo = static_cast<Gubbo*>(scene->getList(GameScene::GUBBOS)->objectAtIndex(0));
    EXPECT_EQ(gubbo->getStarsCollected(), 1) << "the character heard of it";
    beside->release();
    farther->release();
}

// The character itself touching a star sends the character's star event before the star event.
TEST_F(StarTest, CollectedByTheCharacter)
{
    scene->characterEntranceEnabled = false;
    load(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="455" width="320" height="30" body_type="static"/>
      <gubbo id="gubbo" x="160" y="300"/>
      <star x="160" y="400"/>
    </layer></map>)");
    MissionManager::instance()->clearRecordedEvents();
    Star* touched = star(0);
    touched->retain();
    step(60);
    EXPECT_TRUE(touched->isCollected());
    touched->release();
    EXPECT_EQ(starEvents(), (std::vector<int32_t>{Star::MISSION_STAR_BY_CHARACTER, Star::MISSION_STAR}));
    EXPECT_EQ(scene->getStarsCollected(), 1);
}
