#include "game/economy/InAppProducts.h"
#include "game/shell/PurchaseHelper.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapGubbo.h"
#include "game/map/screen/MapGubboController.h"
#include "nxkit/ui/FlashAnimation.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <string>
#include <vector>

namespace {

class WalkRecorder : public MapGubboControllerDelegate {
public:
    void onNodeReached(MapGubbo*, GraphNode* node) override
    {
        events.push_back("reached " + node->getId());
        if (node->getId() == stopAt && walker)
            walker->stop();
    }
    void onWalkFinished(MapGubbo*, GraphNode* node) override { events.push_back("finished " + node->getId()); }

    std::vector<std::string> events;
    std::string stopAt;
    MapGubboController* walker = nullptr;
};

using WalkEvents = std::vector<std::string>;

class MapGubboTest : public MapScreenTest {
protected:
    LevelNode* level(const char* id) { return static_cast<LevelNode*>(node(id)); }

    Vector at(GraphNode* place)
    {
        const GraphNode::Position p = place->getPosition();
        return Vector{p.x, p.y};
    }
};

} // namespace

TEST_F(MapGubboTest, ApexIsHalfwayAndSeventyFiveAboveTheHigherEnd)
{
    struct Case {
        const char* name = nullptr;
        Vector from;
        Vector to;
        Vector apex;
    };
    const Case cases[] = {
        {"up and right", {100, 400}, {300, 200}, {200, 125}},
        {"down and left", {300, 200}, {100, 400}, {200, 125}},
        {"level", {0, 50}, {80, 50}, {40, -25}},
    };
    for (const Case& c : cases) {
        const Vector apex = MapGubbo::apexOf(c.from, c.to);
        EXPECT_FLOAT_EQ(apex.x, c.apex.x) << c.name;
        EXPECT_FLOAT_EQ(apex.y, c.apex.y) << c.name;
    }
}

TEST_F(MapGubboTest, JumpPassesTheApexAtTheEndOfTheRiseAndLandsOnTheTarget)
{
    MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
    character->setTargetNode(level("1-2"));
    character->jumpToNextNode();
    ASSERT_TRUE(character->isJumping());
    EXPECT_EQ(character->getCurrentNode(), level("1-2")) << "the target once the jump starts";
    const Vector apex = MapGubbo::apexOf(at(level("1-1")), at(level("1-2")));
    const float rise = character->phaseLength(0) + character->phaseLength(1);
    character->update(rise);
    EXPECT_NEAR(character->x, apex.x, 1e-3f);
    EXPECT_NEAR(character->y, apex.y, 1e-3f);
    character->update(character->phaseLength(2) + character->phaseLength(3) + 0.01f);
    EXPECT_FALSE(character->isJumping());
    EXPECT_NEAR(character->x, at(level("1-2")).x, 1e-3f);
    EXPECT_NEAR(character->y, at(level("1-2")).y, 1e-3f);
    EXPECT_EQ(character->getTargetNode(), nullptr);
}

TEST_F(MapGubboTest, WalkReportsEveryNodeThenJumpsOnceAndFinishesOnLanding)
{
    struct Case {
        const char* name = nullptr;
        std::string stopAt;
        WalkEvents beforeLanding;
        WalkEvents afterResume;
    };
    const Case cases[] = {
        {"straight", "", {"reached 1-1", "reached p_1", "reached p_2", "reached 1-2"}, {}},
        {"stopped at the second point", "p_2", {"reached 1-1", "reached p_1", "reached p_2"}, {"reached 1-2"}},
    };
    for (const Case& c : cases) {
        MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
        MapGubboController walker(character);
        WalkRecorder recorder;
        recorder.stopAt = c.stopAt;
        recorder.walker = &walker;
        walker.setDelegate(&recorder);
        walker.moveTo(level("1-2"));
        EXPECT_EQ(recorder.events, c.beforeLanding) << c.name;
        if (!c.afterResume.empty()) {
            EXPECT_TRUE(walker.isStopped()) << c.name;
            EXPECT_FALSE(character->isJumping()) << c.name << ": halted before the jump";
            recorder.events.clear();
            walker.resume();
            EXPECT_EQ(recorder.events, c.afterResume) << c.name;
        }
        EXPECT_TRUE(character->isJumping()) << c.name << ": one jump from 1-1 straight to 1-2";
        recorder.events.clear();
        run(character, 1.0f);
        EXPECT_EQ(recorder.events, WalkEvents{"finished 1-2"}) << c.name;
        EXPECT_TRUE(walker.isStopped()) << c.name;
    }
}

TEST_F(MapGubboTest, JumpSoundsOnTakeOffAndAtTouchDown)
{
    MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
    character->setTargetNode(level("1-2"));
    character->jumpToNextNode();
    EXPECT_EQ(sounds->log, std::vector<int64_t>{SND_MAP_GUBBO_JUMP_UP});
    character->update(character->phaseLength(0) + character->phaseLength(1) + character->phaseLength(2) - 0.01f);
    EXPECT_EQ(sounds->log.size(), 1u) << "still in the air";
    character->update(0.02f);
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{SND_MAP_GUBBO_JUMP_UP, SND_MAP_GUBBO_JUMP_DOWN}));
}

TEST_F(MapGubboTest, WalkToTheNodeItStandsOnFinishesAtOnce)
{
    MapGubbo* character = MapGubbo::createOnNode(level("1-2"));
    MapGubboController walker(character);
    WalkRecorder recorder;
    walker.setDelegate(&recorder);
    walker.moveTo(level("1-2"));
    EXPECT_EQ(recorder.events, (WalkEvents{"finished 1-2", "reached 1-2"}));
    EXPECT_FALSE(character->isJumping());
    EXPECT_TRUE(walker.isStopped());
}

TEST_F(MapGubboTest, WalkWithoutDelegateStillJumps)
{
    MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
    MapGubboController walker(character);
    walker.moveTo(level("1-3"));
    EXPECT_TRUE(character->isJumping());
    run(character, 1.0f);
    EXPECT_EQ(character->getCurrentNode(), level("1-3"));
}

TEST_F(MapGubboTest, TheLevelItStandsOnBlinksAndTheTargetStartsAtTouchDown)
{
    LevelElement* from = LevelElement::createForNode(level("1-1"));
    LevelElement* to = LevelElement::createForNode(level("1-2"));
    MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
    EXPECT_TRUE(from->isBlinking());
    character->setTargetNode(level("1-2"));
    character->jumpToNextNode();
    EXPECT_FALSE(from->isBlinking()) << "a jump leaves it";
    EXPECT_FALSE(to->isBlinking());
    character->update(character->phaseLength(0) + character->phaseLength(1) + character->phaseLength(2) + 0.01f);
    EXPECT_TRUE(to->isBlinking()) << "on touching down";
    EXPECT_TRUE(character->isJumping()) << "still landing";
    map()->releaseElements();
}

TEST_F(MapGubboTest, ASelectedHatDressesTheCharacterAtOnce)
{
    // not the default hat: seasonal content alone dresses that one
    ZString* first = PurchaseHelper::makeItemId("hat3");
    ZString* second = PurchaseHelper::makeItemId("hat2");
    // the hats' art are pictures of their atlases
    for (int64_t resource : {IMG_GUBBO, FL_MAP_GUBBO, ResourceId(InAppProducts::getProductResourceId(first)).getResource(),
                             ResourceId(InAppProducts::getProductResourceId(second)).getResource()})
        ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    MapGubbo* character = MapGubbo::createOnNode(level("1-1"));
    BaseElement* front = character->getChildWithName(ZString::createWithUtf8("hat_front"));
    ASSERT_NE(front, nullptr);
    auto worn = [front] { return front->childrenCount() == 1 ? front->getChild(0) : nullptr; };
    character->onStateChanged(first, PurchaseHelper::Selected);
    BaseElement* firstPart = worn();
    ASSERT_NE(firstPart, nullptr);
    character->onStateChanged(second, PurchaseHelper::Selected);
    ASSERT_NE(worn(), nullptr);
    EXPECT_NE(worn(), firstPart) << "the new hat's part replaces the old one";
    BaseElement* secondPart = worn();
    character->onStateChanged(first, PurchaseHelper::Owned);
    character->onStateChanged(PurchaseHelper::makeItemId("candyskin1"), PurchaseHelper::Selected);
    EXPECT_EQ(worn(), secondPart) << "only a selected hat dresses";
}
