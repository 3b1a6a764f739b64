/*
 * Loads small map documents and checks how levels, gates, chests, cartoons and solo objects read
 * their attributes, change state and save it. Completing a level or updating the gates marks the
 * nodes behind it and puts those with something to show into the shared processing queue; starting
 * the queue gives them their turn, and only then do they reach their final state. Rewards,
 * reports, popups, server values and cloud steps go through static hooks which the tests replace.
 * A test has to empty those hooks again, since most of them capture local objects.
 */
#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapValues.h"
#include "game/map/SoloObject.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "tests/game/map/MapTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Keeps the ids of levels whose opening was shown, in order, so a repeated or missing callback is
// visible; presses are ignored.
class OpenedLevels : public LevelNodeDelegate {
public:
    void onLevelNodePressed(LevelNode*) override { }
    void onLevelNodeOpened(LevelNode* node) override { opened.push_back(node->getId()); }
    std::vector<std::string> opened;
    std::vector<std::string> closed;
};

// 1-1, then a main-line gate with the attributes, then 1-2; beside the gate a side gate before 1-3.
std::string gateMap(const std::string& attributes)
{
    // The attributes go into the gate's element as they are, so the caller writes complete pairs
    // with their quotes. The gate is the first child of 1-1 and leads on to 1-2.
    return mapDocument("<level id=\"1-1\" children=\"gates_1\"/><gates id=\"gates_1\" " + attributes
                       + " children=\"1-2\"/><level id=\"1-2\"/>");
}

// Looks the gate up at each call, so it follows the map loaded last, whereas a pointer kept from
// before a reload does not. The cast is unchecked: the id has to name a gate.
GatesNode* gate(const std::string& id)
{
    return static_cast<GatesNode*>(MapStructure::instance()->getNode(id));
}

} // namespace

TEST_F(MapTest, LevelOpeningRunsThroughTheQueue)
{
    // Ids count from one and the code from zero: "1-2" is pack 0, level 1.
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2", "1-3"})));
    EXPECT_EQ(LevelNode::Open, map()->getLevelNode(0, 0)->getState()) << "open on a fresh install";
    EXPECT_EQ(LevelNode::Locked, map()->getLevelNode(0, 1)->getState());

    OpenedLevels delegate;
    map()->getLevelNode(0, 1)->setDelegate(&delegate);
    map()->onLevelCompleted(0, 0);
    // The level counts as unlocked at once, while its state remains Opening until the queue has
    // shown it. Progress therefore does not depend on the animation being played.
    EXPECT_EQ(LevelNode::Opening, map()->getLevelNode(0, 1)->getState());
    EXPECT_TRUE(isLevelUnlocked(0, 1));
    EXPECT_FALSE(isLevelUnlocked(0, 2)) << "a level stops the unlock";
    EXPECT_EQ(1u, ProcessingQueue::instance()->size());
    map()->onLevelCompleted(0, 0);
    EXPECT_EQ(1u, ProcessingQueue::instance()->size()) << "an unlocked level is not queued again";

    // Puts the same node into the queue a second time. The first turn opens it and tells the
    // delegate; the second has nothing to show and must still hand the queue on, or it would stay
    // running.
    ProcessingQueue::instance()->add(map()->getLevelNode(0, 1));
    ProcessingQueue::instance()->start();
    EXPECT_EQ(LevelNode::Open, map()->getLevelNode(0, 1)->getState());
    EXPECT_EQ(delegate.opened, (std::vector<std::string>{"1-2"})) << "the second turn finds it open";
    EXPECT_FALSE(ProcessingQueue::instance()->isRunning());
}

TEST_F(MapTest, AnInterruptedOpeningIsNotShownAgain)
{
    // Writes the state that remains when the app ends in the middle of an opening. It must be
    // stored before the map is loaded, because the node reads it then and turns it into Open.
    prefs->setIntForKey(LevelNode::Opening, key(LevelNode::stateKey(0, 1)), false);
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    EXPECT_EQ(LevelNode::Open, map()->getLevelNode(0, 1)->getState());
}

// saved progress is found under these texts: a key written differently loses every level's state
TEST(LevelStateKey, KeepsTheStoredText)
{
    // Beside an everyday key, the rows cover negative numbers, whose sign stands next to the
    // separator as in "-1--1", and the limits of 32 bits, which must be written out in full.
    const struct {
        int32_t pack;
        int32_t level;
        const char* key;
    } cases[] = {
        {0, 0, "MAP_LEVEL_STATE_0-0"},
        {6, 24, "MAP_LEVEL_STATE_6-24"},
        {-1, -1, "MAP_LEVEL_STATE_-1--1"},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
            "MAP_LEVEL_STATE_-2147483648-2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.key, LevelNode::stateKey(c.pack, c.level)) << c.pack << "-" << c.level;
}

TEST_F(MapTest, TheWrapperChoosesTheLockedLook)
{
    // The suffix counts only behind a known skin: "skin2_inverted" gives skin 1 inverted, while
    // "inverted" alone and "skin3_inverted" both fall back to skin 0, upright.
    struct WrapperCase {
        const char* wrapper;
        int32_t skin;
        bool inverted;
    };
    const WrapperCase cases[] = {
        {"", 0, false},           {"skin1", 0, false},         {"skin2", 1, false},
        {"skin2_inverted", 1, true}, {"skin1_inverted", 0, true}, {"inverted", 0, false},
        {"skin3_inverted", 0, false},
    };
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.wrapper);
        // Each row loads a new map, so the level is fetched after the load and not kept between
        // rows.
        loadMapDocument(mapDocument(std::string("<level id=\"1-1\" wrapper=\"") + c.wrapper + "\"/>"));
        EXPECT_EQ(c.skin, map()->getLevelNode(0, 0)->getSkin());
        EXPECT_EQ(c.inverted, map()->getLevelNode(0, 0)->isInverted());
    }
}

TEST_F(MapTest, GateAttributesAndTheirDefaults)
{
    // What a gate should hold after reading. The timeout is written in minutes and kept in
    // seconds, so 30 becomes 1800; a missing, zero or negative one takes the default. Medals and
    // cost become -1 when absent, and only "type_2" among these rows selects art variant 1.
    struct GateCase {
        const char* name = nullptr;
        std::string attributes;
        int32_t timeoutSeconds;
        int32_t medals;
        int32_t cost;
        int32_t artVariant;
    };
    // The longest timeout, 99999999999, exceeds 32 bits even before it is multiplied by 60, so it
    // has to be limited as minutes first. It ends at the largest allowed number of minutes.
    const GateCase cases[] = {
        {"no timeout", "medals=\"3\"", GatesNode::kDefaultTimeoutSeconds, 3, -1, 0},
        {"timeout 0", "medals=\"3\" timeout=\"0\"", GatesNode::kDefaultTimeoutSeconds, 3, -1, 0},
        {"timeout -5", "medals=\"3\" timeout=\"-5\"", GatesNode::kDefaultTimeoutSeconds, 3, -1, 0},
        {"timeout 30", "medals=\"3\" timeout=\"30\" cost=\"100\" type=\"type_2\"", 1800, 3, 100, 1},
        {"a timeout beyond a year", "medals=\"3\" timeout=\"99999999999\"", kMaxGateMinutes * 60, 3, -1, 0},
        {"medals -1", "medals=\"-1\" type=\"plain\"", GatesNode::kDefaultTimeoutSeconds, -1, -1, 0},
        {"no medals", "cost=\"5\"", GatesNode::kDefaultTimeoutSeconds, -1, 5, 0},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadMapDocument(gateMap(c.attributes));
        EXPECT_EQ(c.timeoutSeconds, gate("gates_1")->getTimeoutSeconds());
        EXPECT_EQ(c.medals, gate("gates_1")->getRequiredMedals());
        EXPECT_EQ(c.cost, gate("gates_1")->getCost());
        EXPECT_EQ(c.artVariant, gate("gates_1")->getArtVariant());
        // The number is the text behind the underscore of the id, and it is kept as text.
        EXPECT_EQ("1", gate("gates_1")->getNumber());
    }
}

TEST_F(MapTest, GatesOpenByMedalsOrTimerOnceTheirLevelIsDone)
{
    // One medal or one minute: either is enough, but neither counts before level 1-1 is completed.
    loadMapDocument(gateMap("medals=\"1\" timeout=\"1\""));
    GatesNode* gates = gate("gates_1");
    // Ten medals are more than enough, so the refusal comes from the unfinished level alone. The
    // wait of -1 says that no countdown has begun.
    EXPECT_FALSE(gates->canOpen(10)) << "1-1 is not completed";
    EXPECT_EQ(-1, gates->getWaitTime());

    setLevelCompleted(0, 0, true);
    // Returns false as nothing opens, yet it has an effect: with the level done, the call stores
    // the start of the countdown.
    EXPECT_FALSE(gates->update(0));
    EXPECT_TRUE(prefs->hasKey(key("MAP_GATES_TIMEOUT_1"))) << "a main-line gate starts its countdown";
    EXPECT_FALSE(map()->isNextLevelUnlocked(0, 0));

    // One finished mode is worth one medal, exactly what this gate asks.
    setLevelModeDone(0, 0, 1, true);
    ASSERT_EQ(1, getTotalMedals());
    // The gate turns to Opening and the unlock runs on to 1-2 in the same call, before the queue
    // has shown anything. The counter of opened main-line gates goes up at this point too.
    EXPECT_TRUE(gates->update(getTotalMedals()));
    EXPECT_EQ(GatesNode::Opening, gates->getState());
    EXPECT_TRUE(isLevelUnlocked(0, 1)) << "the opening goes on to the level behind";
    EXPECT_EQ(1, prefs->getIntForKey(GENERAL_GATES_OPENED, 0));

    // a dropped opening stays 1 until the gate is read again
    ProcessingQueue::instance()->stop();
    EXPECT_EQ(GatesNode::Opening, gates->getState());
    // Loading again reads the stored Opening as Open, the same rule as for levels: an opening that
    // was cut off is not shown again.
    loadMapDocument(gateMap("medals=\"1\" timeout=\"1\""));
    EXPECT_EQ(GatesNode::Open, gate("gates_1")->getState());
    EXPECT_EQ(0, gate("gates_1")->getWaitTime());

    // the timer opens a gate without medals
    prefs->removeKey(key("MAP_GATES_STATE_1"), false);
    // Takes the medal back, so that only the timer can be the reason below.
    setLevelModeDone(0, 0, 1, false);
    // The stored value is the time at which the countdown began. Set 61 seconds back, it lies one
    // second past the timeout of one minute.
    prefs->setDoubleForKey(ZNative::getCurrentTime() - 61.0, key("MAP_GATES_TIMEOUT_1"), false);
    EXPECT_TRUE(gate("gates_1")->canOpen(0));
}

TEST_F(MapTest, AGateThatMedalsCannotOpenStaysShut)
{
    loadMapDocument(gateMap("medals=\"-1\""));
    setLevelCompleted(0, 0, true);
    // A requirement of -1 switches medals off as a way in and must not be compared as a number,
    // since 1000 is greater than -1. The countdown has not run out either, so the gate stays
    // closed.
    EXPECT_FALSE(gate("gates_1")->canOpen(1000));
    EXPECT_FALSE(gate("gates_1")->update(1000));
    EXPECT_EQ(nullptr, gate("gates_1")->getNextLevelNode());
}

TEST_F(MapTest, AGateAtTheFrontInAnotherStateLetsTheQueueGoOn)
{
    loadMapDocument(gateMap("medals=\"3\""));
    // A gate that is still closed has no opening to show. It must give up its turn at once, since
    // the nodes behind it would otherwise wait for ever.
    ProcessingQueue::instance()->add(gate("gates_1"));
    ProcessingQueue::instance()->start();
    EXPECT_EQ(0u, ProcessingQueue::instance()->size());
    EXPECT_FALSE(ProcessingQueue::instance()->isRunning());
}

TEST_F(MapTest, GateNumbersCountMainAndSideGatesApart)
{
    // The first child carries the main line on, further children are side branches. So gates_1,
    // gates_2 and gates_3 are 1 to 3, while gates_5 and gates_4 count from 10001. The order
    // follows the path from the first level and not the ids or the document: gates_5 is written
    // last but hangs on 1-1, so it comes before gates_4.
    loadMapDocument(mapDocument(
        "<level id=\"1-1\" children=\"gates_1,gates_5\"/><gates id=\"gates_1\" medals=\"1\" children=\"gates_2\"/>"
        "<gates id=\"gates_2\" medals=\"1\" children=\"gates_3,gates_4\"/><gates id=\"gates_3\" medals=\"1\"/>"
        "<gates id=\"gates_4\" medals=\"1\"/><gates id=\"gates_5\" medals=\"1\"/>"));
    EXPECT_EQ(1, gate("gates_1")->getGateNumber());
    EXPECT_EQ(3, gate("gates_3")->getGateNumber());
    EXPECT_EQ(10001, gate("gates_5")->getGateNumber());
    EXPECT_EQ(10002, gate("gates_4")->getGateNumber());
}

TEST_F(MapTest, ChestsAndCartoonsReadTheirAttributes)
{
    // Covers the fallbacks as well: an unknown size such as "huge" gives a small chest, and an id
    // without an underscore is used whole as the number.
    loadMapDocument(mapDocument(
        "<level id=\"1-1\" children=\"chest_1\"/><chest id=\"chest_1\" size=\"medium\" children=\"chest_2\"/>"
        "<chest id=\"chest_2\" size=\"big\" children=\"chest\"/><chest id=\"chest\" size=\"huge\" children=\"cartoon_7\"/>"
        "<cartoon id=\"cartoon_7\" type=\"type_7\"/>"));
    EXPECT_EQ(ChestNode::Medium, static_cast<ChestNode*>(node("chest_1"))->getChestSize());
    EXPECT_EQ(ChestNode::Big, static_cast<ChestNode*>(node("chest_2"))->getChestSize());
    EXPECT_EQ(ChestNode::Small, static_cast<ChestNode*>(node("chest"))->getChestSize());
    EXPECT_EQ("chest", static_cast<ChestNode*>(node("chest"))->getNumber());

    CartoonNode* cartoon = map()->getCartoonNode(7);
    ASSERT_NE(nullptr, cartoon);
    EXPECT_EQ("type_7", cartoon->getCartoonType());
    cartoon->setOffered(true);
    cartoon->setRewarded(true);
    // Offered and rewarded are separate bits of one stored value. Clearing the offer afterwards
    // must leave the reward in place, or the cartoon could pay twice.
    EXPECT_EQ(CartoonNode::Offered | CartoonNode::Rewarded, cartoon->getBits());
    cartoon->setOffered(false);
    EXPECT_TRUE(cartoon->isRewarded());
    EXPECT_EQ(CartoonNode::Rewarded, cartoon->getBits());

    // completing the level reveals the chests behind it, one behind another; cartoons are never queued
    map()->onLevelCompleted(0, 0);
    EXPECT_EQ(ChestNode::Appearing, static_cast<ChestNode*>(node("chest_1"))->getState());
    // The three chests stand one behind another and are all reached by a single completion. The
    // cartoon at the end of the chain adds nothing to the count.
    EXPECT_EQ(3u, ProcessingQueue::instance()->size());
    ProcessingQueue::instance()->start();
    EXPECT_EQ(ChestNode::Available, static_cast<ChestNode*>(node("chest_1"))->getState());
}

namespace {

// Records the kind of the pressed object beside the type it passes, so that a mix-up of the two
// shows.
class PressedSolos : public SoloObjectDelegate {
public:
    void onSoloObjectPressed(SoloObject* object, int32_t type) override { pressed.emplace_back(object->getKind(), type); }
    std::vector<std::pair<int32_t, int32_t>> pressed;
};

} // namespace

TEST_F(MapTest, SoloObjectsKeepTheirKindAndPlace)
{
    // Solo objects are collected from every group in document order, and a tag of no known kind,
    // like "other", is passed over.
    loadMapDocument("<m><a><soloAds x=\"10\" y=\"20\"/><other/></a><b><soloApps x=\"5\"/><missions y=\"7\"/></b></m>");
    const auto& solos = map()->getSoloObjects();
    ASSERT_EQ(3u, solos.size());
    const float margin = SoloObject::verticalMargin();
    struct Expected {
        int32_t kind;
        float x;
        float y;
    };
    // Positions are doubled on reading, and y is moved down by the margin: x 10, y 20 becomes 20
    // and margin + 40. A missing coordinate counts as 0, so the second object sits at the margin
    // itself.
    const Expected rows[] = {{SoloObject::Ads, 20, margin + 40}, {SoloObject::Apps, 10, margin}, {SoloObject::Missions, 0, margin + 14}};
    PressedSolos delegate;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, solos[i]->getKind());
        EXPECT_FLOAT_EQ(rows[i].x, solos[i]->getX());
        EXPECT_FLOAT_EQ(rows[i].y, solos[i]->getY());
        // Pressed first without a delegate, which must do nothing. The three records at the end,
        // and not six, prove it.
        solos[i]->onPressed();
        solos[i]->setDelegate(&delegate);
        solos[i]->onPressed();
    }
    EXPECT_EQ(delegate.pressed, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}, {3, 2}}));
}

// Each solo tag makes its own class; its element comes from the maker the map screen installs for that class, is
// made on the first request and kept (retained) until released, and is none while no maker is installed.
TEST_F(MapTest, SoloObjectsAreTheirOwnClassesAndKeepTheElementTheirMakerMade)
{
    loadMapDocument("<m><a><soloAds x=\"10\"/></a><b><soloApps x=\"5\"/><missions y=\"7\"/></b></m>");
    const auto& solos = map()->getSoloObjects();
    ASSERT_EQ(3u, solos.size());
    EXPECT_NE(dynamic_cast<SoloAdsObject*>(solos[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<SoloAppObject*>(solos[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<SoloMissionsObject*>(solos[2].get()), nullptr);
    int made = 0;
    // The maker is shared by every ads object and captures the local counter, so it has to be
    // taken away again at the end of the test.
    SoloAdsObject::elementMaker = [&made](SoloAdsObject*) {
        ++made;
        return static_cast<BaseElement*>(BaseElement::create());
    };
    BaseElement* first = solos[0]->createElement();
    ASSERT_NE(first, nullptr);
    // The second request returns the same pointer without calling the maker, so the map screen may
    // ask as often as it likes.
    EXPECT_EQ(solos[0]->createElement(), first) << "kept";
    EXPECT_EQ(made, 1);
    const int32_t held = first->retainCount.load();
    // One reference is the object's own, the other waits in the autorelease pool. That second one
    // keeps the element alive after the release below, which is why its count can still be read.
    EXPECT_EQ(held, 2) << "the object holds it beside the pool";
    solos[0]->releaseElement();
    EXPECT_EQ(first->retainCount.load(), held - 1) << "let go";
    EXPECT_NE(solos[0]->createElement(), nullptr);
    EXPECT_EQ(made, 2) << "a new one after the release";
    map()->releaseElements();
    EXPECT_EQ(solos[0]->getElement(), nullptr) << "the map's release lets go of every solo element";
    EXPECT_EQ(solos[1]->createElement(), nullptr) << "no maker, no element";
    SoloAdsObject::elementMaker = nullptr;
}

namespace {

// Notes which gate sent the player to the coin store, and always permits interaction, so a refusal
// in these tests comes from the gate itself.
class BuyListener : public GatesNodeDelegate {
public:
    void onGatesOpened(GatesNode*) override { }
    void onGatesBuyCoinsRequested(GatesNode* node) override { asked.push_back(node->getNumber()); }
    bool canInteract(GatesNode*) override { return true; }
    std::vector<std::string> asked;
};

// Every gate opening reported while the test runs.
class ReportedOpenings {
public:
    // The hook holds the address of this object, so the object has to stay where it was built: a
    // copy would still report into the first one.
    ReportedOpenings() { GatesNode::reportOpened = [this](const GatesNode::OpenedEvent& event) { events.push_back(event); }; }
    ~ReportedOpenings()
    {
        GatesNode::reportOpened = {};
        // The constructor does not set this hook, but a test using this class may. Put back here,
        // it is restored even when the test stops early at an assertion.
        GatesNode::applyingCloudData = [] { return false; };
    }
    std::vector<GatesNode::OpenedEvent> events;
};

} // namespace

TEST_F(MapTest, GateOpeningsReportHowTheGateOpened)
{
    ReportedOpenings reported;
    // gates_1 main index 0, gates_2 main index 1 (its level done by progress), gates_3 side
    loadMapDocument(mapDocument(
        "<level id=\"1-1\" children=\"gates_1,gates_3\"/><gates id=\"gates_1\" medals=\"1\" timeout=\"1\" children=\"1-2\"/>"
        "<level id=\"1-2\" children=\"gates_2\"/><gates id=\"gates_2\" medals=\"0\" children=\"1-3\"/><level id=\"1-3\"/>"
        "<gates id=\"gates_3\" medals=\"50\" cost=\"30\"/>"));
    setLevelCompleted(0, 0, true);
    // The single medal opens gates_1 but not gates_3, which asks 50, so the update below reports
    // exactly one gate.
    setLevelModeDone(0, 0, 1, true);
    map()->updateGates(false);
    setLevelCompleted(0, 1, true);
    // No gate update is needed for gates_2: the walk from the completed level reaches it, finds no
    // medals asked and opens it, reported as progress.
    map()->onLevelCompleted(0, 1);
    addCoins(100, 0, kFreeCoins);
    // Buys the side gate for 30 of the 100 coins. No popup is needed for the press, so null is
    // passed.
    gate("gates_3")->popupCustomButtonPressed(nullptr, GatesNode::Buy);
    // Closes gates_1 again and lets its minute run out. The medal is still there and would do as
    // well, yet the report expected is "timer": a finished countdown is named before medals.
    prefs->removeKey(key("MAP_GATES_STATE_1"), false);
    prefs->setDoubleForKey(ZNative::getCurrentTime() - 61.0, key("MAP_GATES_TIMEOUT_1"), false);
    map()->updateGates(false);
    gate("gates_1")->open(GraphNode::Ad);
    // While cloud data is being applied, an opening is taken over from elsewhere and is not
    // reported. The list therefore ends with the first of the two ad openings.
    GatesNode::applyingCloudData = [] { return true; };
    gate("gates_1")->open(GraphNode::Ad);

    struct Expected {
        int32_t gateNumber;
        const char* method;
        const char* type;
        // The price for a bought gate, and -1 for every other way of opening.
        int32_t coinsSpent;
    };
    const Expected rows[] = {
        {1, "medal", "main", -1},
        {2, "progress", "main", -1},
        {10001, "money", "side", 30},
        {1, "timer", "main", -1},
        {1, "ad", "main", -1},
    };
    // Stops the test if the number differs, since the loop would otherwise read past the end of
    // the shorter list.
    ASSERT_EQ(std::size(rows), reported.events.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].gateNumber, reported.events[i].gateNumber);
        EXPECT_EQ(rows[i].method, reported.events[i].method);
        EXPECT_EQ(rows[i].type, reported.events[i].type);
        EXPECT_EQ(rows[i].coinsSpent, reported.events[i].coinsSpent);
    }
    EXPECT_EQ(70, getCoinsBalance());
    // Side gates have a counter of their own; among the gates opened here only the bought one is a
    // side gate.
    EXPECT_EQ(1, prefs->getIntForKey(ADDITIONAL_GATES_OPENED, 0));
}

TEST_F(MapTest, BuyingAGateNeedsItsPriceAndTheCoins)
{
    ReportedOpenings reported;
    // The first gate costs 40 and the second has no price. Nine medals are out of reach, so buying
    // is the only way in.
    loadMapDocument(mapDocument("<level id=\"1-1\" children=\"gates_1,gates_2\"/><gates id=\"gates_1\" medals=\"9\" cost=\"40\"/>"
                                "<gates id=\"gates_2\" medals=\"9\"/>"));
    BuyListener listener;
    gate("gates_1")->setDelegate(&listener);
    gate("gates_1")->popupCustomButtonPressed(nullptr, GatesNode::Buy);
    EXPECT_EQ(listener.asked, (std::vector<std::string>{"1"})) << "too few coins: the store is offered";
    EXPECT_EQ(GatesNode::Closed, gate("gates_1")->getState());

    addCoins(100, 0, kFreeCoins);
    // There are coins enough by now, so only the absent price can be what stops the purchase. The
    // balance must stay untouched.
    gate("gates_2")->popupCustomButtonPressed(nullptr, GatesNode::Buy);
    EXPECT_EQ(GatesNode::Closed, gate("gates_2")->getState()) << "a gate without a price is not for sale";
    EXPECT_TRUE(log.contains("cannot be bought"));
    EXPECT_EQ(100, getCoinsBalance());

    // Pressing watch opens nothing by itself; without a finished video the gate stays closed and
    // the coins remain for the purchase below.
    gate("gates_1")->popupCustomButtonPressed(nullptr, GatesNode::WatchVideo);
    EXPECT_EQ(GatesNode::Closed, gate("gates_1")->getState());
    gate("gates_1")->popupCustomButtonPressed(nullptr, GatesNode::Buy);
    // The press pays, marks the gate and runs the queue, so the state is already Open and not
    // Opening when the call returns. Of the 100 coins 60 are left.
    EXPECT_EQ(GatesNode::Open, gate("gates_1")->getState()) << "bought, then opened by the queue";
    EXPECT_EQ(60, getCoinsBalance());
    EXPECT_EQ(1u, reported.events.size());
}

TEST_F(MapTest, TheServerMayAskOtherMedalsOfAGate)
{
    loadMapDocument(gateMap("medals=\"3\""));
    // Asked at each reading and not at load, so the override works on a loaded map and ends as
    // soon as the hook is emptied. It receives the value from the map as its fallback.
    GatesNode::configuredMedals = [](const std::string& number, int32_t fallback) { return number == "1" ? 12 : fallback; };
    EXPECT_EQ(12, gate("gates_1")->getRequiredMedals());
    // Needed so that medals alone decide: 5 would satisfy the map's 3 but not the configured 12.
    setLevelCompleted(0, 0, true);
    EXPECT_FALSE(gate("gates_1")->canOpen(5));
    EXPECT_TRUE(gate("gates_1")->canOpen(12));
    GatesNode::configuredMedals = {};
    EXPECT_EQ(3, gate("gates_1")->getRequiredMedals());
}

namespace {

// The roll, grant, popup and cloud steps of a chest opening, scripted and recorded.
class ChestSteps : public ChestNodeDelegate {
public:
    // The lambdas read roll and grants when they are called, so a test may change both after
    // construction. They hold the address of this object, which therefore must not be copied.
    ChestSteps()
    {
        ChestNode::rollReward = [this](int32_t size) {
            sizes.push_back(size);
            return roll;
        };
        ChestNode::grantReward = [this](const ChestReward& reward) {
            granted.push_back(reward.type);
            // The answer tells the chest whether anything was really added; on false it leaves out
            // the cloud step.
            return grants;
        };
        ChestNode::showGiftPopup = [this](ChestNode*, const ChestReward& reward) { popups.push_back(reward.count); };
        ChestNode::synchroniseCloud = [this] { ++synchronised; };
    }
    // Empties all four hooks. In a loop this runs before the next round builds its own object, so
    // that one's hooks are not wiped.
    ~ChestSteps() override
    {
        ChestNode::rollReward = {};
        ChestNode::grantReward = {};
        ChestNode::showGiftPopup = {};
        ChestNode::synchroniseCloud = {};
    }
    void onChestAppeared(ChestNode* node) override { appeared.push_back(node->getNumber()); }
    void onChestOpened(ChestNode* node, const ChestReward&) override { opened.push_back(node->getNumber()); }
    void onChestClosed(ChestNode* node) override { closed.push_back(node->getNumber()); }
    bool canInteract(ChestNode*) override { return interact; }

    // Type, count and name of the next roll, in the order of the braces used by the tests.
    ChestReward roll;
    bool grants = true;
    bool interact = true;
    std::vector<int32_t> sizes;
    std::vector<int32_t> granted;
    std::vector<int32_t> popups;
    int synchronised = 0;
    std::vector<std::string> appeared;
    std::vector<std::string> opened;
    std::vector<std::string> closed;
};

// Like gate, an unchecked cast of the node found under the id in the current map.
ChestNode* chest(const std::string& id)
{
    return static_cast<ChestNode*>(MapStructure::instance()->getNode(id));
}

} // namespace

TEST_F(MapTest, ChestsAppearBehindTheirLevelAndNeverBlockThePath)
{
    loadMapDocument(mapDocument("<level id=\"1-1\" children=\"chest_1\"/><chest id=\"chest_1\" size=\"big\" children=\"1-2\"/>"
                                "<level id=\"1-2\"/>"));
    ChestSteps steps{};
    chest("chest_1")->setDelegate(&steps);
    // One completion does two things: it marks the chest as appearing and goes on to 1-2. A chest
    // never stops the walk, otherwise an unopened one would shut off the levels behind it.
    map()->onLevelCompleted(0, 0);
    EXPECT_EQ(ChestNode::Appearing, chest("chest_1")->getState());
    EXPECT_TRUE(isLevelUnlocked(0, 1)) << "the unlock goes past the chest";
    // Touched while it still waits for its turn in the queue, so nothing may open yet.
    chest("chest_1")->onTouched();
    EXPECT_TRUE(steps.opened.empty()) << "only an available chest opens";
    ProcessingQueue::instance()->start();
    EXPECT_EQ(steps.appeared, (std::vector<std::string>{"1"}));
    EXPECT_EQ(ChestNode::Available, chest("chest_1")->getState());
    map()->onLevelCompleted(0, 0);
    EXPECT_EQ(0u, ProcessingQueue::instance()->size()) << "an available chest is not queued again";

    // The delegate can refuse a touch, for instance while the screen is busy. The refusal must
    // leave the chest available, as the next touch shows.
    steps.interact = false;
    chest("chest_1")->onTouched();
    EXPECT_TRUE(steps.opened.empty());
    steps.interact = true;
    steps.roll = {1, 25, ""};
    chest("chest_1")->onTouched();
    // The roll is asked with the size of the chest, so bigger chests can hold other rewards.
    EXPECT_EQ(steps.sizes, (std::vector<int32_t>{ChestNode::Big}));
    EXPECT_EQ(steps.opened, (std::vector<std::string>{"1"}));
    // The closing callback comes only when the gift popup has gone, after the chest has long been
    // stored as opened.
    chest("chest_1")->popupDismissed(nullptr);
    EXPECT_EQ(steps.closed, (std::vector<std::string>{"1"}));
    // The relaunch lies between storing and reading, so a state held only in the node would be
    // lost here.
    relaunch();
    EXPECT_EQ(ChestNode::Opened, prefs->getIntForKey(key("MAP_CHEST_STATE_1"), 0)) << "stored at once";
}

TEST_F(MapTest, ChestRollsAreGrantedWhenTheyAdd)
{
    loadMapDocument(mapDocument("<level id=\"1-1\" children=\"chest_1\"/><chest id=\"chest_1\"/>"));
    struct RollCase {
        const char* name = nullptr;
        ChestReward roll;
        bool grants = false;
        std::vector<int32_t> granted;
        int synchronised = 0;
    };
    // Coins of 0 or less never get as far as the grant, while a hat with count 0 does: its count
    // tells whether it is owned and is no amount. The cloud step follows only a grant that reports
    // success, so the owned hat and the unknown type are asked for but not synchronised.
    const RollCase cases[] = {
        {"coins", {1, 30, ""}, true, {1}, 1},
        {"balloons", {2, 3, ""}, true, {2}, 1},
        {"teleports", {3, 1, ""}, true, {3}, 1},
        {"bombs", {4, 2, ""}, true, {4}, 1},
        {"hints", {5, 2, ""}, true, {5}, 1},
        {"a hat not owned", {6, 0, "hat_pirate"}, true, {6}, 1},
        {"a hat owned already", {6, 1, "hat_pirate"}, false, {6}, 0},
        {"an unknown type", {9, 4, ""}, false, {9}, 0},
        {"no coins", {1, 0, ""}, true, {}, 0},
        {"coins taken away", {1, -50, ""}, true, {}, 0},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChestSteps steps{};
        steps.roll = c.roll;
        steps.grants = c.grants;
        // Called directly, openChest does not ask for the state, so one chest can serve all rows
        // although it is already opened after the first. A touch would be refused.
        chest("chest_1")->openChest();
        EXPECT_EQ(c.granted, steps.granted);
        EXPECT_EQ(c.synchronised, steps.synchronised);
        EXPECT_EQ(steps.popups, (std::vector<int32_t>{c.roll.count})) << "the popup shows every roll";
        EXPECT_EQ(ChestNode::Opened, chest("chest_1")->getState());
    }
    EXPECT_TRUE(log.contains("nothing is granted"));
}

namespace {

// Writes every callback into one list, so a single comparison at the end covers both the calls and
// their order.
class CartoonSteps : public CartoonNodeDelegate {
public:
    void onCartoonQuestionShown(CartoonNode*) override { steps.push_back("question"); }
    void onCartoonWatchRequested(CartoonNode*) override { steps.push_back("watch"); }
    void onCartoonQuestionClosed(CartoonNode*) override { steps.push_back("declined"); }
    void onCartoonRewardGranted(CartoonNode*) override { steps.push_back("granted"); }
    void onCartoonRewardClosed(CartoonNode*) override { steps.push_back("reward closed"); }
    void onCartoonReplayRequested(CartoonNode*) override { steps.push_back("replay"); }
    bool canInteract(CartoonNode*) override { return interact; }
    std::vector<std::string> steps;
    bool interact = true;
};

} // namespace

TEST_F(MapTest, CartoonsReadTheirNumberAndEpisode)
{
    loadMapDocument(mapDocument("<level id=\"1-1\" children=\"cartoon_2,cartoon_3,cartoon_4,cartoon\"/>"
                                "<cartoon id=\"cartoon_2\" type=\"type_7\" children=\"1-2\"/><cartoon id=\"cartoon_3\" type=\"type_9\"/>"
                                "<cartoon id=\"cartoon_4\"/><cartoon id=\"cartoon\"/><level id=\"1-2\"/>"));
    // Having a video and having an id for it are two things: "type_9" names an episode but has no
    // id, and a cartoon without a type has neither. An id without an underscore gives number 0.
    struct CartoonCase {
        const char* id;
        int32_t number;
        bool hasVideo;
        bool emptyVideo;
    };
    const CartoonCase cases[] = {
        {"cartoon_2", 2, true, false}, {"cartoon_3", 3, true, true}, {"cartoon_4", 4, false, true}, {"cartoon", 0, false, true},
    };
    for (const CartoonCase& c : cases) {
        SCOPED_TRACE(c.id);
        auto* cartoon = static_cast<CartoonNode*>(node(c.id));
        EXPECT_EQ(c.number, cartoon->getNumber());
        EXPECT_EQ(c.hasVideo, cartoon->hasVideo());
        EXPECT_EQ(c.emptyVideo, cartoon->getVideoId().empty());
    }
    EXPECT_EQ(11u, map()->getCartoonNode(2)->getVideoId().size());
    // The way from 1-1 to 1-2 runs through cartoon_2, which neither stops the unlock nor has to be
    // watched first.
    map()->onLevelCompleted(0, 0);
    EXPECT_TRUE(isLevelUnlocked(0, 1)) << "a cartoon passes the unlock on";
}

TEST_F(MapTest, CartoonsAskUntilRewardedThenReplay)
{
    loadMapDocument(mapDocument("<level id=\"1-1\" children=\"cartoon_1\"/><cartoon id=\"cartoon_1\" type=\"type_1\"/>"));
    CartoonNode* cartoon = map()->getCartoonNode(1);
    CartoonSteps delegate;
    // Pressed before a delegate is set; the call has to put up with null.
    cartoon->onPressed();
    cartoon->setDelegate(&delegate);
    delegate.interact = false;
    cartoon->onPressed();
    EXPECT_TRUE(delegate.steps.empty()) << "no delegate, or the map screen busy: nothing";

    delegate.interact = true;
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    int offline = 0;
    // Without a connection the press ends in this message, and the question is not asked, because
    // the video could not be played.
    CartoonNode::showOfflineMessage = [&offline] { ++offline; };
    cartoon->onPressed();
    EXPECT_EQ(1, offline);
    EXPECT_TRUE(delegate.steps.empty());

    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    CartoonNode::configuredCoins = [] { return 25; };
    // The promised coins are fixed with the offer: 25 is read from the hook here and kept as
    // pending until the reward is paid.
    cartoon->offerCartoon();
    EXPECT_EQ(CartoonNode::Offered, cartoon->getBits());
    EXPECT_EQ(25, cartoon->getPendingCoins());
    cartoon->popupCustomButtonPressed(nullptr, CartoonNode::Watch);
    // Marks the promise as due, which the grant below then uses up.
    cartoon->setRewardPending(true);
    const int32_t coins = getCoinsBalance();
    cartoon->grantReward();
    EXPECT_EQ(coins + 25, getCoinsBalance());
    EXPECT_TRUE(cartoon->isRewarded());

    // a reward granted again after the promise was spent shows and grants nothing
    cartoon->grantReward();
    EXPECT_EQ(coins + 25, getCoinsBalance());

    // The rewarded record has its own key beside the state bits. With it set, a press asks no
    // question and goes straight to the replay.
    prefs->setBooleanForKey(true, key(CartoonNode::rewardedKey(1)), false);
    cartoon->onPressed();
    // Clears the bits but leaves that record, so a reset of the map's progress does not make the
    // reward payable anew.
    cartoon->resetState();
    EXPECT_EQ(0, cartoon->getBits());
    EXPECT_TRUE(prefs->getBooleanForKey(key(CartoonNode::rewardedKey(1)), false)) << "the rewarded record stays";
    EXPECT_EQ(delegate.steps, (std::vector<std::string>{"question", "watch", "granted", "granted", "replay"}));

    // The message hook captures a local counter and is emptied; the coin hook gets its default
    // back instead, so that later offers still find a number.
    CartoonNode::showOfflineMessage = {};
    CartoonNode::configuredCoins = [] { return CartoonNode::kDefaultCoins; };
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
}
