#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/CartoonElement.h"
#include "game/map/screen/ChestElement.h"
#include "game/map/screen/ChestElementParticles.h"
#include "game/map/screen/GatesElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <string>
#include <vector>

namespace {

class OpeningRecorder : public ProcessingQueueDelegate {
public:
    void onItemProcessed(ProcessingQueue*, ProcessingQueueElement*) override { }
    void onQueueFinished(ProcessingQueue*) override { ++finished; }
    int32_t finished = 0;
};

BaseElement* child(BaseElement* parent, const char* name)
{
    return parent ? parent->getChildWithName(ZString::createWithUtf8(name)) : nullptr;
}

class MapNodeElementsTest : public MapScreenTest {
protected:
    LevelNode* level(const char* id) { return static_cast<LevelNode*>(node(id)); }

    void openLevel(LevelNode* place)
    {
        setLevelUnlocked(place->getPack(), place->getLevel(), true);
        ZString* key = ZString::createWithStdString(LevelNode::stateKey(place->getPack(), place->getLevel()));
        prefs->setIntForKey(LevelNode::Open, key, false);
    }

    void TearDown() override
    {
        map()->releaseElements();
        MapScreenTest::TearDown();
    }

    OpeningRecorder queue;
};

} // namespace

TEST_F(MapNodeElementsTest, MedalsByLevelAndTheModesDone)
{
    struct Case {
        const char* name;
        const char* id;
        std::vector<int32_t> modesDone;
        int32_t medals;
        int32_t won;
    };
    const Case cases[] = {
        {"one of the first four levels: one medal", "1-3", {}, 1, 0},
        {"one of the first four levels, its mode done", "1-3", {0}, 1, 1},
        {"a later level: three medals", "1-5", {}, 3, 0},
        {"a later level with two modes done", "1-5", {0, 2}, 3, 2},
    };
    for (const Case& c : cases) {
        LevelNode* place = level(c.id);
        setModesDone(place->getPack(), place->getLevel(), c.modesDone);
        openLevel(place);
        LevelElement* element = LevelElement::createForNode(place);
        EXPECT_EQ(element->getMedalCount(), c.medals) << c.name;
        EXPECT_EQ(element->getWonMedalCount(), c.won) << c.name;
        // the medals sit in the places of the level's file: the middle one alone, or all three
        auto* candy = element->getButton()->getChild(0);
        for (const char* placeName : {"_medal", "_medal2", "_medal3"}) {
            BaseElement* holder = child(candy, placeName);
            ASSERT_NE(holder, nullptr) << placeName;
            const bool used = c.medals == 3 || std::string(placeName) == "_medal2";
            EXPECT_EQ(holder->childrenCount(), used ? 1 : 0) << c.name << " " << placeName;
        }
    }
    EXPECT_EQ(LevelElement::createForNode(level("1-6"))->getMedalCount(), 0) << "a locked level shows no medal";
}

TEST_F(MapNodeElementsTest, LockedLevelBreaksOpenThroughTheQueueAndBounces)
{
    LevelElement* first = LevelElement::createForNode(level("1-1"));
    EXPECT_FALSE(first->isLocked()) << "the first level is always open";
    LevelElement* second = LevelElement::createForNode(level("1-2"));
    EXPECT_TRUE(second->isLocked());
    EXPECT_FALSE(second->getButton()->isEnabled());
    ProcessingQueue::instance()->setDelegate(&queue);
    map()->onLevelCompleted(0, 0);
    ProcessingQueue::instance()->start();
    EXPECT_EQ(level("1-2")->getState(), LevelNode::Opening) << "the opening plays first";
    EXPECT_EQ(sounds->log, std::vector<int64_t>{SND_MAP_OPEN_LEVEL});
    run(second, LevelElement::kOpeningSeconds + 0.05f);
    EXPECT_EQ(level("1-2")->getState(), LevelNode::Open);
    EXPECT_FALSE(second->isLocked());
    EXPECT_TRUE(second->getButton()->isEnabled());
    EXPECT_EQ(queue.finished, 1);
}

TEST_F(MapNodeElementsTest, LockedLooksFollowTheWrapper)
{
    struct Case {
        const char* id;
        const char* look;
        float scaleX;
    };
    for (const Case& c : {Case{"1-4", "locked_level", 1.0f}, Case{"1-5", "locked_level_2", -1.0f}}) {
        LevelElement* element = LevelElement::createForNode(level(c.id));
        ASSERT_NE(element->getLockedLook(), nullptr) << c.id;
        ASSERT_EQ(element->getLockedLook()->childrenCount(), 1) << c.id;
        BaseElement* look = child(element->getLockedLook()->getChild(0), c.look);
        ASSERT_NE(look, nullptr) << c.id;
        EXPECT_TRUE(look->visible) << c.id;
        EXPECT_FLOAT_EQ(element->getLockedLook()->scaleX, c.scaleX) << c.id;
    }
    EXPECT_EQ(LevelElement::createForNode(level("1-1"))->getLockedLook(), nullptr) << "open from the start";
}

// The element follows the level's progress: unlocked and not waiting for its opening shows open, whatever map
// state was stored (none, for a level unlocked by progress elsewhere); an unlocked bit that is clear shows locked.
TEST_F(MapNodeElementsTest, TheUnlockedBitAndTheMapStateDecideTheLook)
{
    struct Case {
        const char* name;
        bool unlocked;
        int32_t state;
        bool locked;
    };
    const Case cases[] = {
        {"locked, no state", false, LevelNode::Locked, true},
        {"locked bit clear, state open", false, LevelNode::Open, true},
        {"unlocked by progress, no state written", true, LevelNode::Locked, false},
        {"unlocked, opening not shown yet", true, LevelNode::Opening, true},
        {"unlocked and open", true, LevelNode::Open, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevelUnlocked(0, 3, c.unlocked);
        prefs->setIntForKey(c.state, ZString::createWithStdString(LevelNode::stateKey(0, 3)), false);
        LevelElement* element = LevelElement::createForNode(level("1-4"));
        EXPECT_EQ(element->isLocked(), c.locked);
        EXPECT_EQ(element->getButton()->isEnabled(), !c.locked);
        EXPECT_EQ(element->getLockedLook() != nullptr, c.locked);
    }
}

TEST_F(MapNodeElementsTest, ElementMadeForAnOpeningLevelQueuesItAgain)
{
    setLevelUnlocked(0, 1, true);
    prefs->setIntForKey(LevelNode::Opening, ZString::createWithStdString(LevelNode::stateKey(0, 1)), false);
    LevelElement::createForNode(level("1-2"));
    EXPECT_EQ(ProcessingQueue::instance()->size(), 1u);
}

TEST_F(MapNodeElementsTest, GateOpensWithItsDoorBeforeTheQueueGoesOn)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    GatesElement* element = GatesElement::createForNode(gate);
    EXPECT_FALSE(element->isOpenShown());
    ProcessingQueue::instance()->setDelegate(&queue);
    gate->open(GraphNode::Money);
    ProcessingQueue::instance()->start();
    EXPECT_EQ(queue.finished, 0) << "the door is still opening";
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{SND_MAP_OPEN_GATES}));
    run(element, GatesElement::kOpeningSeconds + 0.05f);
    EXPECT_TRUE(element->isOpenShown());
    EXPECT_EQ(gate->getState(), GatesNode::Open);
    EXPECT_EQ(queue.finished, 1);
}

TEST_F(MapNodeElementsTest, ClosedGateShowsTheMedalsItAsksFor)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    GatesElement* closed = GatesElement::createForNode(gate);
    auto* label = dynamic_cast<Text*>(closed->getMedalLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString()->getUtf8String(), "3");
    EXPECT_EQ(label->parent, child(closed->getGateAnimation(), "_numbers")) << "in its place on the door";
    ASSERT_NE(child(closed->getGateAnimation(), "closed_01"), nullptr);
    EXPECT_TRUE(child(closed->getGateAnimation(), "closed_01")->visible);
    prefs->setIntForKey(GatesNode::Open, ZString::createWithUtf8("MAP_GATES_STATE_1"), false);
    GatesElement* open = GatesElement::createForNode(gate);
    EXPECT_EQ(open->getMedalLabel(), nullptr) << "an open gate asks for nothing";
    EXPECT_NE(child(open->getGateAnimation(), "open_01"), nullptr) << "the open part of its artwork";
    EXPECT_EQ(child(open->getGateAnimation(), "closed_01"), nullptr);
}

TEST_F(MapNodeElementsTest, WaitingGateOpensWhenItsCountdownRunsOut)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    setLevelCompleted(0, 4, true);
    ZString* started = ZString::createWithUtf8("MAP_GATES_TIMEOUT_1");
    const double day = GatesNode::kDefaultTimeoutSeconds;
    prefs->setDoubleForKey(ZNative::getCurrentTime() - day + 3.0, started, false);
    ProcessingQueue::instance()->setDelegate(&queue);
    GatesElement* element = GatesElement::createForNode(gate);
    EXPECT_EQ(gate->getState(), GatesNode::Closed);
    // the wait is over by the time the countdown ends
    prefs->setDoubleForKey(ZNative::getCurrentTime() - day - 1.0, started, false);
    run(element, 1.0f);
    EXPECT_EQ(gate->getState(), GatesNode::Closed) << "still counting";
    run(element, 2.5f);
    EXPECT_NE(gate->getState(), GatesNode::Closed) << "opening through the queue";
    run(element, GatesElement::kOpeningSeconds + 0.1f);
    EXPECT_EQ(gate->getState(), GatesNode::Open);
    EXPECT_TRUE(element->isOpenShown());
}

TEST_F(MapNodeElementsTest, GateWhoseWaitIsOverOpensOnceTheQueueRuns)
{
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    setLevelCompleted(0, 4, true);
    prefs->setDoubleForKey(ZNative::getCurrentTime() - GatesNode::kDefaultTimeoutSeconds - 10.0,
                           ZString::createWithUtf8("MAP_GATES_TIMEOUT_1"), false);
    GatesElement::createForNode(gate);
    EXPECT_EQ(gate->getState(), GatesNode::Opening);
    EXPECT_GE(ProcessingQueue::instance()->size(), 1u);
}

TEST_F(MapNodeElementsTest, ChestAppearsThenOpensOnATapWhenTheMapLetsIt)
{
    auto* chest = static_cast<ChestNode*>(node("chest_1"));
    ChestElement* element = ChestElement::createForNode(chest);
    EXPECT_FALSE(element->isOpenShown());
    ProcessingQueue::instance()->setDelegate(&queue);
    chest->unlock(GraphNode::Progress);
    ProcessingQueue::instance()->start();
    run(element, ChestElement::kAppearingSeconds + 0.05f);
    EXPECT_EQ(chest->getState(), ChestNode::Available);
    EXPECT_EQ(queue.finished, 1);
    NX::Touch tap;
    element->calculateDrawPosition(false);
    tap.x = element->drawX + element->width / 2.0f;
    tap.y = element->drawY + element->height / 2.0f;
    EXPECT_TRUE(element->onTouchDown(tap));
    EXPECT_EQ(chest->getState(), ChestNode::Available) << "no screen lets it open";
}

TEST_F(MapNodeElementsTest, AppearingChestThrowsItsStarsFromItsCentreOnce)
{
    auto* chest = static_cast<ChestNode*>(node("chest_1"));
    ChestElement* element = ChestElement::createForNode(chest);
    ProcessingQueue::instance()->setDelegate(&queue);
    chest->unlock(GraphNode::Progress);
    ProcessingQueue::instance()->start();
    ChestElementParticles* burst = element->getBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->particleCount, 0) << "fired on the next update, once the chest has its place";
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{SND_OPEN_CHEST}));
    element->update(1.0f / 60.0f);
    EXPECT_EQ(burst->particleCount, ChestElementParticles::kCount);
    const Vector centre = BaseElementHelper::getCenter(element);
    EXPECT_FLOAT_EQ(burst->sourcePosition.x, centre.x);
    EXPECT_FLOAT_EQ(burst->sourcePosition.y, centre.y);
    run(element, 2.5f);
    EXPECT_EQ(element->getBurst(), nullptr) << "gone once its stars are";
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        EXPECT_EQ(dynamic_cast<ChestElementParticles*>(element->getChild(i)), nullptr) << "taken off the chest";
}

TEST_F(MapNodeElementsTest, FriendsStandOnTheirLevelAndDrawInTheSecondPassOnly)
{
    ASSERT_NE(manager->loadResource(FL_MAP_FRIEND, true), nullptr);
    struct Photo : BaseElement {
        explicit Photo(int* counter) : draws(counter)
        {
            BaseElement::init();
            width = height = 56.0f;
        }
        void draw() override { ++*draws; }
        int* draws;
    };
    int draws = 0;
    const auto socialNetwork = LevelElement::friendPhotos;
    LevelElement::friendPhotos = [&draws](int32_t pack, int32_t levelIndex) {
        std::vector<BaseElement*> photos;
        for (int i = 0; pack == 0 && levelIndex == 1 && i < 2; ++i) {
            auto* photo = new Photo(&draws);
            photo->autorelease();
            photos.push_back(photo);
        }
        return photos;
    };
    setLevelUnlocked(0, 1, true);
    LevelElement* element = LevelElement::createForNode(level("1-2"));
    LevelElement::friendPhotos = socialNetwork;
    BaseElement* friends = element->getFriendsLayer();
    ASSERT_EQ(friends->childrenCount(), 2);
    EXPECT_FLOAT_EQ(friends->getChild(0)->x, 42.0f);
    EXPECT_FLOAT_EQ(friends->getChild(1)->x, 54.0f);
    BaseElement* place = child(friends->getChild(0), "_photo");
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->childrenCount(), 1);
    EXPECT_FLOAT_EQ(place->getChild(0)->scaleX * 56.0f, place->width) << "the photo fills its place";
    element->drawLayer(0);
    EXPECT_EQ(draws, 0) << "not under the neighbouring nodes";
    element->drawLayer(1);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(LevelElement::createForNode(level("1-3"))->getFriendsLayer()->childrenCount(), 0);
}

TEST_F(MapNodeElementsTest, CartoonPictureFollowsItsType)
{
    struct Case {
        const char* type;
        int32_t picture;
    };
    for (const Case& c : {Case{"type_1", 0}, Case{"type_7", 6}, Case{"type_8", 0}, Case{"type", 0}, Case{"", 0}})
        EXPECT_EQ(CartoonElement::pictureOf(c.type), c.picture) << c.type;
}
