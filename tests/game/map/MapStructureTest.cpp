/*
 * Builds small map documents as text, loads them into the map and checks the graph that comes out:
 * parents, line kinds, ordinals, paths, gate waits, stored progress and the log lines for bad
 * input. Most tests go through loadMapDocument(); those about which file is read write bundle and
 * caches copies and call reload(). Nodes are found by id with node(), or by zero-based pack and
 * level, so the id "1-2" is asked for as (0, 1). Every load replaces the graph, so node pointers
 * are looked up again after it. The caches copy, the developer switch and the reachability
 * override outlive a reload, so the tests that set them put them back.
 */
#include "game/map/CartoonNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/MapKey.h"
#include "game/map/MapValues.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "SignedFile.h"
#include "tests/game/TestAssets.h"
#include "tests/game/map/MapTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

using Path = std::vector<GraphNode*>;

// With no children the attribute is left out altogether rather than written empty: level("1-1",
// "1-2") gives <level id="1-1" children="1-2"/>, level("1-2") gives <level id="1-2"/>.
std::string level(const std::string& id, const std::string& children = "")
{
    return "<level id=\"" + id + "\"" + (children.empty() ? "" : " children=\"" + children + "\"") + "/>";
}

// The fetched copy's path. A file left here would be picked up by a later reload, so the tests
// that write it remove it at their end.
std::string cachesCopy()
{
    return ZNative::getCachesDirectoryString() + "/" + MapStructure::kFileName;
}

} // namespace

TEST_F(MapTest, SideBranchesAreVisitedBeforeTheLineGoesOn)
{
    // The first child in a list carries on its parent's line and the others start side branches,
    // so p_a stays on the main line and hands it on to 1-4.
    loadMapDocument(mapDocument(level("1-1", "p_a,1-2,1-3") + "<point id=\"p_a\" children=\"1-4\"/>" + level("1-2")
                                + level("1-3") + level("1-4")));
    // Ordinals number the levels in the order they are visited, from 1; the index counts within
    // the main line or among the side branches.
    struct Expected {
        const char* id;
        int32_t lineKind;
        int32_t index;
        int32_t ordinal;
    };
    // The visit goes 1-1, then 1-3, then 1-2 and at last 1-4 behind the point, giving ordinals 1,
    // 2, 3, 4. The side branches are taken from the last to the first, yet their indices keep the
    // list's order. A point has no place in the count, so 1-4 has index 1, right after 1-1.
    const Expected rows[] = {
        {"1-1", GraphNode::MainLine, 0, 1},
        {"p_a", GraphNode::MainLine, -1, 0},
        {"1-2", GraphNode::SideBranch, 0, 3},
        {"1-3", GraphNode::SideBranch, 1, 2},
        {"1-4", GraphNode::MainLine, 1, 4},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.id);
        ASSERT_NE(nullptr, node(row.id));
        EXPECT_EQ(row.lineKind, node(row.id)->getLineKind());
        EXPECT_EQ(row.index, node(row.id)->getIndex());
        // Only levels have an ordinal, and the static_cast is valid for them alone; the 0 in p_a's
        // row is never compared.
        if (node(row.id)->getType() == GraphNode::Level) {
            EXPECT_EQ(row.ordinal, static_cast<LevelNode*>(node(row.id))->getOrdinal());
        }
    }
    // the root is queued once, so only its first child gets a line
    ASSERT_EQ(1u, map()->getConnections().size());
    // The single line runs 1-1, p_a, 1-4: a point adds a bend to the line but does not end it.
    EXPECT_FALSE(map()->getConnections()[0].sideBranch);
    EXPECT_EQ(3u, map()->getConnections()[0].points.size());
}

TEST_F(MapTest, ASpaceAfterACommaLeavesTheSecondNodeUnreachable)
{
    // The list is cut at the comma and nothing is trimmed, so the second piece is " 1-3" with its
    // space, which is no node's id.
    loadMapDocument(mapDocument(level("1-1", "1-2, 1-3") + level("1-2") + level("1-3")));
    EXPECT_EQ(node("1-1"), node("1-2")->getParent());
    GraphNode* unreachable = node("1-3");
    ASSERT_NE(nullptr, unreachable);
    EXPECT_EQ(nullptr, unreachable->getParent());
    // An unreached node still exists and keeps the values from before the walk: line kind and
    // index -1, ordinal 0.
    EXPECT_EQ(-1, unreachable->getLineKind());
    EXPECT_EQ(-1, unreachable->getIndex());
    EXPECT_EQ(0, static_cast<LevelNode*>(unreachable)->getOrdinal());
    EXPECT_TRUE(map()->getPathFromNodeToNode(node("1-1"), unreachable).empty());
}

TEST_F(MapTest, ChildListsSplitAtEveryComma)
{
    struct ListCase {
        const char* name;
        const char* list;
        std::vector<std::string> children;
    };
    // ",1-3,,1-2" splits into "", "1-3", "", "1-2"; the empty pieces are skipped and the others
    // keep the order of the list, which matters because the first child continues the line.
    const ListCase cases[] = {
        {"two ids", "1-2,1-3", {"1-2", "1-3"}},
        {"a trailing comma", "1-2,", {"1-2"}},
        {"empty pieces name nothing", ",1-3,,1-2", {"1-3", "1-2"}},
        {"commas only", ",,", {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadMapDocument(mapDocument(level("1-1", c.list) + level("1-2") + level("1-3")));
        std::vector<std::string> ids;
        for (const GraphNode* child : node("1-1")->getChildren())
            ids.push_back(child->getId());
        EXPECT_EQ(ids, c.children);
    }
}

TEST_F(MapTest, PathsRunUpToTheCommonNodeThenDown)
{
    loadMapDocument(mapDocument(level("1-1", "1-2,1-3") + level("1-2", "1-4") + level("1-3") + level("1-4") + level("9-9")));
    struct PathCase {
        const char* name = nullptr;
        const char* from = nullptr;
        const char* to = nullptr;
        std::vector<const char*> path;
        bool wentUp = false;
    };
    // From 1-4 to 1-3 the path climbs 1-4, 1-2, 1-1, where both branches meet, and then goes down
    // to 1-3. Level 9-9 is in no list, so it shares no ancestor with the others and the path is
    // empty.
    const PathCase cases[] = {
        {"down to a grandchild", "1-1", "1-4", {"1-1", "1-2", "1-4"}, false},
        {"up, then to the other child", "1-4", "1-3", {"1-4", "1-2", "1-1", "1-3"}, true},
        {"to itself", "1-2", "1-2", {"1-2"}, false},
        {"to an unreachable node", "1-4", "9-9", {}, false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of what is expected, so a call that leaves it unwritten
        // fails, also for the empty path and the path to itself.
        bool wentUp = !c.wentUp;
        const Path path = map()->getPathFromNodeToNode(node(c.from), node(c.to), &wentUp);
        Path expected;
        for (const char* id : c.path)
            expected.push_back(node(id));
        EXPECT_EQ(expected, path);
        EXPECT_EQ(c.wentUp, wentUp);
    }
}

TEST_F(MapTest, NextLevelFollowsTheLineThroughPointsAndEndsAtTheLastLevel)
{
    loadMapDocument(mapDocument(level("1-1", "p_1") + "<point id=\"p_1\" children=\"p_2\"/><point id=\"p_2\" children=\"1-2\"/>"
                                + level("1-2")));
    // 9 is neither a right answer nor the failure value, so the checks show that both outputs are
    // written: 0 and 1 on success, -1 and -1 at the end of the line.
    int32_t pack = 9;
    int32_t next = 9;
    EXPECT_TRUE(map()->getNextLevel(0, 0, pack, next));
    EXPECT_EQ(0, pack);
    EXPECT_EQ(1, next);
    EXPECT_FALSE(map()->getNextLevel(0, 1, pack, next));
    EXPECT_EQ(-1, pack);
    EXPECT_EQ(-1, next);
    EXPECT_TRUE(map()->isLastLevel(0, 1));
    EXPECT_FALSE(map()->isLastLevel(0, 0));

    // 1-2 is locked until its flag is set; the same question is then asked again without loading
    // the map anew.
    EXPECT_FALSE(map()->isNextLevelUnlocked(0, 0));
    setLevelUnlocked(0, 1, true);
    EXPECT_TRUE(map()->isNextLevelUnlocked(0, 0)) << "asked through two points";
}

TEST_F(MapTest, TheNearestGateWaitIgnoresOpenGates)
{
    // The timeout is in minutes, so gates_1 waits 60 seconds once its wait has begun. The number
    // after '_' in the id names the preference keys, as in MAP_GATES_TIMEOUT_1.
    loadMapDocument(mapDocument(level("1-1", "gates_1,gates_2")
                                + "<gates id=\"gates_1\" medals=\"50\" timeout=\"1\"/><gates id=\"gates_2\" medals=\"50\"/>"));
    EXPECT_EQ(-1, map()->getNearestGateWaitTime()) << "1-1 is not completed: nothing counts down";
    setLevelCompleted(0, 0, true);
    prefs->setIntForKey(GatesNode::Open, key("MAP_GATES_STATE_2"), false);
    // The key holds the moment the wait began: 30 seconds ago out of 60 leaves 30.
    prefs->setDoubleForKey(ZNative::getCurrentTime() - 30.0, key("MAP_GATES_TIMEOUT_1"), false);
    const int64_t wait = map()->getNearestGateWaitTime();
    // The clock is read once for the stored time and again by the map, so a second may have passed
    // in between.
    EXPECT_GE(wait, 29);
    EXPECT_LE(wait, 30);
    // Begun 600 seconds ago, the 60-second wait ended 540 seconds ago; the result must be -1 and
    // not a negative remainder.
    prefs->setDoubleForKey(ZNative::getCurrentTime() - 600.0, key("MAP_GATES_TIMEOUT_1"), false);
    EXPECT_EQ(-1, map()->getNearestGateWaitTime()) << "a wait that is over is no wait";
}

TEST_F(MapTest, ABadCachesCopyFallsBackToTheBundleCopy)
{
    // the map asked for the bundle before, which made the application it now starts
    TestAssets assets{NX::Application::instance()};
    // The two copies hold different levels, 1-2 here and 1-3 in the caches, so the level found
    // afterwards tells which file was read.
    const std::string bundled = mapDocument(level("1-1", "1-2") + level("1-2"));
    assets.write(std::string("maps/") + MapStructure::kFileName, signedFile(kMapKey, bundled));
    // An ofstream does not create missing directories, so without this the caches copy might
    // silently not be written.
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before reload() opens it. It is signed with another key and must be refused although its XML
    // is well formed.
    std::ofstream(cachesCopy(), std::ios::binary | std::ios::trunc)
        << signedFile("another-key-1234", mapDocument(level("1-1", "1-3") + level("1-3")));

    map()->reload();
    EXPECT_EQ(MapStructure::Done, map()->getLoadStage());
    EXPECT_NE(nullptr, map()->getLevelNode(0, 1));
    EXPECT_EQ(nullptr, map()->getLevelNode(0, 2));
    // The log names the file that was refused, but must not give away the key it was checked with.
    EXPECT_TRUE(log.contains(cachesCopy()));
    EXPECT_FALSE(log.contains(kMapKey));

    // With the bundle copy gone there is nothing to fall back on. Loading must still reach Done,
    // with no nodes, so that nothing waiting for the map hangs.
    assets.remove(std::string("maps/") + MapStructure::kFileName);
    map()->reload();
    EXPECT_TRUE(map()->getAllNodes().empty()) << "both copies failed";
    EXPECT_EQ(MapStructure::Done, map()->getLoadStage());
    std::filesystem::remove(cachesCopy());
}

// The developer menu's map source: a developer build online reads the bundle's map first unless "FETCH_MAP" asks for
// the fetched copy; a shipped build, or one offline, always tries the fetched copy in the caches first.
TEST_F(MapTest, AReloadStartsFromTheCopyTheDeveloperMenuNames)
{
    // Both copies are signed with the right key, so here the order of reading decides and not a
    // refusal. As above, 1-2 marks the bundle and 1-3 the caches.
    TestAssets assets{NX::Application::instance()};
    assets.write(std::string("maps/") + MapStructure::kFileName,
                 signedFile(kMapKey, mapDocument(level("1-1", "1-2") + level("1-2"))));
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    std::ofstream(cachesCopy(), std::ios::binary | std::ios::trunc)
        << signedFile(kMapKey, mapDocument(level("1-1", "1-3") + level("1-3")));
    struct Case {
        const char* name;
        bool developerBuild;
        bool fetchMap;
        bool online;
        bool fromBundle;
    };
    // The bundle comes first only when all three hold: developer build, online, FETCH_MAP off. The
    // last two rows each break one of these with FETCH_MAP still off.
    const Case cases[] = {
        {"developer build, online, bundle asked for", true, false, true, true},
        {"developer build, online, fetched map asked for", true, true, true, false},
        {"developer build offline", true, false, false, false},
        {"shipped build", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDebugEnabledForTesting(c.developerBuild);
        Preferences::instance->setBooleanForKey(c.fetchMap, ZString::createWithUtf8("FETCH_MAP"), false);
        NX3::Host::setReachabilityOverride(c.online ? NX3::Host::ReachabilityOverride::Reachable
                                                    : NX3::Host::ReachabilityOverride::Unreachable);
        map()->reload();
        EXPECT_EQ(MapStructure::Done, map()->getLoadStage());
        EXPECT_EQ(map()->getLevelNode(0, 1) != nullptr, c.fromBundle);
        EXPECT_EQ(map()->getLevelNode(0, 2) != nullptr, !c.fromBundle);
    }
    // These settings would carry over into later tests. The loop uses EXPECT and not ASSERT, so a
    // failing row still gets here.
    setDebugEnabledForTesting(false);
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
    Preferences::instance->setBooleanForKey(false, ZString::createWithUtf8("FETCH_MAP"), false);
    assets.remove(std::string("maps/") + MapStructure::kFileName);
    std::filesystem::remove(cachesCopy());
}

TEST_F(MapTest, TheSampleMapReadsWhole)
{
    TestAssets assets{NX::Application::instance(), NX_BUNDLE_DIR};
    // A caches copy left behind could be read in place of the sample bundle's map.
    std::filesystem::remove(cachesCopy());
    map()->reload();
    ASSERT_NE(nullptr, map()->getRootNode());
    EXPECT_FALSE(log.contains("dropped"));
    EXPECT_FALSE(log.contains("used twice"));
    // 2 × 7 × 320 = 4480 units.
    EXPECT_FLOAT_EQ(2.0f * 7 * 320, map()->getMapWidth());
    for (GraphNode* each : map()->getAllNodes())
        EXPECT_NE(-1, each->getLineKind()) << each->getId() << " is reachable";
    EXPECT_EQ(node("1-6"), node("gates_1")->getParent());
    EXPECT_EQ(node("gates_1"), node("1-7")->getParent());
    EXPECT_EQ(GraphNode::SideBranch, node("chest_1")->getLineKind());
    EXPECT_EQ(node("gates_2"), node("chest_2")->getParent());
    EXPECT_EQ(node("gates_3"), node("2-1")->getParent());
    EXPECT_EQ(LevelNode::Open, map()->getLevelNode(0, 0)->getState());
    EXPECT_EQ(1, static_cast<GatesNode*>(node("gates_1"))->getGateNumber());
    EXPECT_EQ(10001, static_cast<GatesNode*>(node("gates_2"))->getGateNumber());
    EXPECT_TRUE(map()->isLastLevel(2, 11));
    EXPECT_EQ(3u, map()->getSoloObjects().size());
    const std::vector<ConnectionLine>& lines = map()->getConnections();
    EXPECT_GT(lines.size(), 4u);
    // Every side-branch line must stand before the first main line; the order within each group is
    // free.
    EXPECT_TRUE(std::is_partitioned(lines.begin(), lines.end(), [](const ConnectionLine& line) { return line.sideBranch; }));
}

TEST_F(MapTest, BrokenMapsAreReadWithoutHangingOrCrashing)
{
    struct MapCase {
        const char* name = nullptr;
        std::string objects;
        const char* logged;
        std::function<void()> check;
    };
    // Each row pairs a broken document with a piece of the log line it must cause and a check of
    // what is left of the graph. The first one has 1-3 naming 1-2, 1-1 and itself: all three links
    // would close a loop, so all are dropped.
    const MapCase cases[] = {
        {"a list naming an ancestor", level("1-1", "1-2") + level("1-2", "1-3") + level("1-3", "1-2,1-1,1-3"), "dropped",
            [] {
                EXPECT_TRUE(node("1-3")->getChildren().empty());
                int32_t pack = 0;
                int32_t next = 0;
                // The walk to the next level follows children, so a loop kept in the graph would
                // never let it end.
                EXPECT_FALSE(map()->getNextLevel(0, 2, pack, next));
                // The path up is 1-3, 1-2, 1-1; climbing needs a chain of parents that ends.
                EXPECT_EQ(3u, map()->getPathFromNodeToNode(node("1-3"), node("1-1")).size());
            }},
        {"a loop away from the tree", level("1-1") + level("2-1", "2-2") + level("2-2", "2-3") + level("2-3", "2-1"), "dropped",
            [] {
                // The links are taken in document order: 2-1 to 2-2 and 2-2 to 2-3 hold, and 2-3
                // to 2-1 comes last. No node of this loop hangs from 1-1, so a check made only
                // from the root would miss it.
                EXPECT_EQ(nullptr, node("2-1")->getParent()) << "the link closing the loop is the one dropped";
                EXPECT_EQ(node("2-2"), node("2-3")->getParent());
                EXPECT_TRUE(node("2-3")->getChildren().empty());
            }},
        {"a repeated id", level("1-1", "1-2") + level("1-2", "1-3") + level("1-3") + level("1-2"), "used twice",
            [] {
                // Four elements give three nodes, because the later 1-2 takes the place of the
                // earlier one. It has no list of its own, so 1-3 loses its parent.
                EXPECT_EQ(3u, map()->getAllNodes().size());
                EXPECT_EQ(nullptr, node("1-3")->getParent()) << "the earlier node's list left with it";
                EXPECT_EQ(node("1-1"), node("1-2")->getParent());
            }},
        {"a node in two lists", level("1-1", "1-2,1-3") + level("1-2", "1-3") + level("1-3"), "dropped",
            [] { EXPECT_EQ(node("1-1"), node("1-3")->getParent()) << "the first link in document order holds"; }},
        {"a level id without '-'", level("1-1", "7") + level("7"), "is not two numbers",
            [] { EXPECT_EQ(-1, static_cast<LevelNode*>(node("7"))->getLevel()); }},
        {"a gate id without '_'", level("1-1", "gates") + "<gates id=\"gates\" medals=\"1\"/>", "has no '_'",
            [] { EXPECT_EQ("gates", static_cast<GatesNode*>(node("gates"))->getNumber()); }},
        {"a node without id", level("1-1") + "<level x=\"4\"/><gates medals=\"1\"/>", "without id",
            [] { EXPECT_EQ(1u, map()->getAllNodes().size()); }},
        {"no level 1-1", level("1-2", "1-3") + level("1-3"), "no level 1-1",
            [] {
                EXPECT_EQ(nullptr, map()->getRootNode());
                EXPECT_TRUE(map()->getConnections().empty());
                EXPECT_TRUE(map()->isLastLevel(5, 5)) << "neither node exists";
            }},
        {"an empty map", "", "no level 1-1",
            [] {
                EXPECT_TRUE(map()->getAllNodes().empty());
                EXPECT_EQ(-1, map()->getNearestGateWaitTime());
                EXPECT_FALSE(map()->isFirstGateOpen());
            }},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh observer for each row, made before the load, so a message from an earlier row
        // such as "dropped" cannot satisfy this one.
        RecordingLogObserver caseLog;
        loadMapDocument(mapDocument(c.objects));
        EXPECT_TRUE(caseLog.contains(c.logged));
        c.check();
    }
}

TEST_F(MapTest, LevelProgressGoesThroughTheMap)
{
    loadMapDocument(mapDocument(level("1-1", "1-2") + level("1-2", "gates_1") + "<gates id=\"gates_1\" medals=\"1\" children=\"chest_1\"/>"
                                + "<chest id=\"chest_1\" children=\"cartoon_1\"/><cartoon id=\"cartoon_1\" type=\"type_1\"/>"));
    // Winning 1-1 unlocks 1-2 and leaves it in Opening, the state that the relaunch below must
    // turn into Open.
    onLevelWon(0, 0);
    EXPECT_TRUE(isLevelUnlocked(0, 1));
    int32_t pack = -1;
    int32_t next = -1;
    EXPECT_TRUE(map()->getNextLevel(0, 0, pack, next));
    EXPECT_EQ(1, next);
    EXPECT_EQ(LevelNode::Opening, map()->getLevelNode(0, 1)->getState());

    // the states are read again from the same preferences file after a restart
    prefs->setIntForKey(3, key("MAP_CHEST_STATE_1"), false);
    prefs->setIntForKey(1, key("MAP_CARTOON_NODE_STATE_1"), false);
    prefs->setIntForKey(GatesNode::Open, key("MAP_GATES_STATE_1"), false);
    relaunch();
    // The same document again: the nodes take their states from the stored preferences while they
    // are built, so the keys have to be written before this load.
    loadMapDocument(mapDocument(level("1-1", "1-2") + level("1-2", "gates_1") + "<gates id=\"gates_1\" medals=\"1\" children=\"chest_1\"/>"
                                + "<chest id=\"chest_1\" children=\"cartoon_1\"/><cartoon id=\"cartoon_1\" type=\"type_1\"/>"));
    EXPECT_EQ(LevelNode::Open, map()->getLevelNode(0, 1)->getState()) << "an interrupted opening is not shown again";
    EXPECT_TRUE(map()->isFirstGateOpen());

    resetProgress();
    // Level keys use the zero-based pack and level, so 1-2 is stored under 0-1, while gates,
    // chests and cartoons use the number from their id.
    for (const char* stored : {"MAP_LEVEL_STATE_0-1", "MAP_GATES_STATE_1", "MAP_GATES_TIMEOUT_1", "MAP_CHEST_STATE_1",
                               "MAP_CARTOON_NODE_STATE_1"})
        EXPECT_FALSE(prefs->hasKey(key(stored))) << stored;
}

// Lines are coloured for the seven packs; a downloaded map's eighth pack draws as a node without a pack.
TEST_F(MapTest, LinesTakeNoPackBeyondTheSeventh)
{
    // A connection point's pack is zero-based and runs from 0 to 6: 7-1 gives 6, and 8-1 would
    // give 7, so it becomes -1. The log line keeps the number as the id writes it.
    loadMapDocument(mapDocument(level("1-1", "7-1") + level("7-1", "8-1") + "<level id=\"8-1\"/>"));
    ASSERT_EQ(map()->getConnections().size(), 1u);
    const std::vector<ConnectionPoint>& points = map()->getConnections()[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].pack, 0);
    EXPECT_EQ(points[1].pack, 6);
    EXPECT_EQ(points[2].pack, -1);
    EXPECT_TRUE(log.contains("level '8-1' lies in pack 8, which lines do not colour"));
}

// A player must tell every place on the shipped map apart and press each one: a level's picture is about 40 units wide.
TEST_F(MapTest, TheShippedMapsPlacesStandApart)
{
    std::ifstream in(std::filesystem::path(NX_SOURCE_DIR) / "assets/map-select.xml");
    ASSERT_TRUE(in.good());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    loadMapDocument(text);
    std::vector<GraphNode*> places;
    // Steps through the text by the id attributes. The leading space keeps attributes that merely
    // end in "id" from matching, and the 5 skips the characters of the pattern, so the id runs
    // from there to the next quote.
    for (size_t at = 0; (at = text.find(" id=\"", at)) != std::string::npos;) {
        at += 5;
        GraphNode* found = node(text.substr(at, text.find('"', at) - at));
        // Points only bend the lines and are not pressed, so they may lie close to other nodes; an
        // id that names no node is passed over.
        if (found && found->getType() != GraphNode::Point)
            places.push_back(found);
    }
    // With no places found the loops below would check nothing and pass, so a wrong path or search
    // pattern has to stop the test here.
    ASSERT_GT(places.size(), 40u);
    // Measured between positions: two pictures 40 wide, side by side at this distance, have 8
    // units between them.
    constexpr float kLeastGap = 48.0f;
    for (size_t i = 0; i < places.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a place with itself.
        for (size_t j = i + 1; j < places.size(); ++j) {
            const GraphNode::Position a = places[i]->getPosition(), b = places[j]->getPosition();
            EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), kLeastGap) << places[i]->getId() << " and " << places[j]->getId();
        }
    }
}

// A level id's numbers and a cartoon's lie within what a map can hold: one past them is refused with a line, the
// level reading as no level and the cartoon as number 0.
TEST_F(MapTest, LevelAndCartoonNumbersAreRangeChecked)
{
    struct Case {
        const char* id;
        int32_t number; // a level's pack, a cartoon's number
        int32_t level;
        const char* line;
    };
    // the map of one node; the line the id gives, if any
    const auto load = [this](const std::string& node, const char* kind, const char* line) {
        // The fixture's log gathers messages over all rows, so it is emptied before each load.
        log.messages.clear();
        loadMapDocument(mapDocument(node));
        // Checks both ways: a bad id must give a line, and a good one must give none.
        EXPECT_EQ(line != nullptr, log.contains(std::string(kind) + " id '"));
        if (line) {
            EXPECT_TRUE(log.contains(line));
        }
    };
    // Ids count from 1 and the getters from 0, so "2-24" reads as pack 1, level 23. A number out
    // of range spoils the pack and the level together, but "7", which lacks the '-', keeps its
    // pack 6 and loses only the level.
    const Case levels[] = {
        {"2-24", 1, 23, nullptr},
        {"4096-4096", 4095, 4095, nullptr},
        {"4097-1", -1, -1, "level id '4097-1' names a number outside 1 to 4096; read as no level"},
        {"1-0", -1, -1, "level id '1-0' names a number outside 1 to 4096"},
        {"-3-2", -1, -1, "names a number outside 1 to 4096"},
        {"1-99999999999", -1, -1, "level id '1-99999999999' names a number outside 1 to 4096"},
        {"7", 6, -1, "level id '7' is not two numbers joined by '-'"},
    };
    for (const Case& c : levels) {
        SCOPED_TRACE(c.id);
        load(std::string("<level id=\"") + c.id + "\"/>", "level", c.line);
        const auto* level = static_cast<LevelNode*>(node(c.id));
        ASSERT_NE(nullptr, level);
        EXPECT_EQ(c.number, level->getPack());
        EXPECT_EQ(c.level, level->getLevel());
    }
    // Unlike level numbers, 0 is allowed here and the number is not shifted. 4294967303 is 2^32 +
    // 7, which cut to 32 bits would pass for cartoon 7.
    const Case cartoons[] = {
        {"cartoon_7", 7, 0, nullptr},
        {"cartoon_4096", 4096, 0, nullptr},
        {"cartoon_4097", 0, 0, "cartoon id 'cartoon_4097' names a number outside 0 to 4096; read as 0"},
        {"cartoon_-1", 0, 0, "cartoon id 'cartoon_-1' names a number outside 0 to 4096"},
        {"cartoon_4294967303", 0, 0, "names a number outside 0 to 4096"},
    };
    for (const Case& c : cartoons) {
        SCOPED_TRACE(c.id);
        load(std::string("<cartoon id=\"") + c.id + "\" type=\"type_1\"/>", "cartoon", c.line);
        const auto* cartoon = static_cast<CartoonNode*>(node(c.id));
        ASSERT_NE(nullptr, cartoon);
        EXPECT_EQ(c.number, cartoon->getNumber());
    }
}

// A map from the web host is bounded as it is read: too many objects refuse the copy, a long child list is cut,
// and every number outside its range is clamped (or, when it is no number, defaulted), each with its line.
TEST_F(MapTest, CountsAndNumbersAreBoundedAsTheMapIsRead)
{
    std::vector<std::string> ids;
    // Stops one short of the limit: 4095 levels and the point p_1 make exactly 4096 objects, and
    // p_2 makes 4097.
    for (int32_t i = 1; i < kMaxMapObjects; ++i)
        ids.push_back("1-" + std::to_string(i));
    loadMapDocument(mapDocument(levelChain(ids) + "<point id=\"p_1\"/>"));
    EXPECT_EQ(static_cast<size_t>(kMaxMapObjects), map()->getAllNodes().size()) << "the largest map is read";
    loadMapDocument(mapDocument(levelChain(ids) + "<point id=\"p_1\"/><point id=\"p_2\"/>"));
    EXPECT_TRUE(log.contains("names 4097 objects, more than 4096; not read"));
    EXPECT_EQ(nullptr, node("p_2")) << "nothing of the refused copy is built";

    std::string children;
    std::string listed;
    // The <= lists one child too many, p_0 to p_64, which is 65 names for 64 places. All the
    // points exist, so only the cut can make the list shorter.
    for (int32_t i = 0; i <= kMaxMapChildren; ++i) {
        children += "p_" + std::to_string(i) + ",";
        listed += "<point id=\"p_" + std::to_string(i) + "\"/>";
    }
    loadMapDocument(mapDocument(level("1-1", children) + listed));
    EXPECT_TRUE(log.contains("'1-1' names more than 64 children; the rest are dropped"));
    EXPECT_EQ(static_cast<size_t>(kMaxMapChildren), node("1-1")->getChildren().size());

    // The values lie beyond the ranges in different ways: -1e999 overflows even a double,
    // 2147483648 is one more than an int32_t holds, and cost -5 falls just below the lowest value
    // allowed. Each must end at the nearer bound and not wrap round.
    loadMapDocument(mapDocument("<level id=\"1-1\" x=\"1e30\" y=\"-1e999\" children=\"gates_1,gates_2\"/>"
                                "<gates id=\"gates_1\" x=\"-7e5\" type=\"type_99999999999\" medals=\"2147483648\" "
                                "timeout=\"99999999999\" cost=\"-5\"/>"
                                "<gates id=\"gates_3\" medals=\"-2147483648\"/>"
                                "<gates id=\"gates_2\" type=\"type_3\" medals=\"-1\" timeout=\"60\" cost=\"5000000\"/>"
                                "<soloAds x=\"99999999\" y=\"3\"/>"));
    // Positions are twice the document's coordinates: 1e30 is clamped to 100000 and reads as
    // 200000.
    EXPECT_EQ(2.0f * kMaxMapCoordinate, node("1-1")->getPosition().x);
    // gates_2 gives no y, so its position stands for the default, and measuring from it leaves
    // just the clamped and doubled -100000 of 1-1.
    EXPECT_EQ(node("gates_2")->getPosition().y - 2.0f * kMaxMapCoordinate, node("1-1")->getPosition().y);
    EXPECT_TRUE(log.contains("level '1-1': y=\"-1e999\" lies outside -100000 to 100000; -100000 is used"));
    const auto* far = static_cast<GatesNode*>(node("gates_1"));
    EXPECT_EQ(-2.0f * kMaxMapCoordinate, far->getPosition().x);
    EXPECT_EQ(kMaxGateArtVariant, far->getArtVariant());
    EXPECT_EQ(kMaxGateMedals, far->getRequiredMedals());
    EXPECT_EQ(kMaxGateMinutes * 60, far->getTimeoutSeconds());
    EXPECT_EQ(-1, far->getCost());
    EXPECT_TRUE(log.contains("gates 'gates_1': cost -5 lies outside -1 to 1000000; -1 is used"));
    const auto* plain = static_cast<GatesNode*>(node("gates_2"));
    // Variants are zero-based, so type_3 is variant 2.
    EXPECT_EQ(2, plain->getArtVariant());
    EXPECT_EQ(-1, plain->getRequiredMedals()) << "-1 still says medals cannot open it";
    // Medals are clamped on the negative side too, and gates_3 is read this way although no list
    // names it.
    EXPECT_EQ(-kMaxGateMedals, static_cast<GatesNode*>(node("gates_3"))->getRequiredMedals());
    // 60 minutes in the document are 3600 seconds here.
    EXPECT_EQ(3600, plain->getTimeoutSeconds());
    EXPECT_EQ(kMaxGateCost, plain->getCost());
    ASSERT_EQ(1u, map()->getSoloObjects().size());
    EXPECT_EQ(2.0f * kMaxMapCoordinate, map()->getSoloObjects().front()->getX());
}
