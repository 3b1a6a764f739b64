/*
 * Checks how local and cloud progress are merged and how the result is written back to this
 * device. The first tests call the merge rules directly on single values and dictionaries, without
 * the accessor. The later ones go through the accessor: collectLocal reads the preferences,
 * mergeData joins them with a cloud dictionary, and applyData writes the result and opens map
 * nodes. Random dictionaries then test the general rules: no key is lost, merging a dictionary
 * with itself changes nothing, and no local number gets smaller.
 */
#include "game/map/CartoonNode.h"
#include "game/map/LevelNode.h"
#include "game/online/Mok2CustomizationCloudData.h"
#include "game/online/Mok2GubboPositionCloudData.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/online/Mok2RedStuffCloudData.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/online/CloudTestSupport.h"

#include <random>

namespace {

struct StatusCase {
    const char* name;
    int64_t local;
    int64_t cloud;
    int64_t merged;
};

// A status packs several fields into one number, and each field is merged by itself. In the first
// row the flags 0x1 and 0x2 are or-ed to 0x3, the stars 0x60 win over 0 and the score 0x80 wins
// over 0, which gives 0xE3. The last row has a score in both: the larger field is taken whole, not
// or-ed or added.
const StatusCase kStatusCases[] = {
    {"flags or-ed, stars larger, score larger", 0x61, 0x82, 0xE3},
    {"both missing", 0, 0, 0},
    {"reserved bits dropped", 0x7F800003, 0x1, 0x3},
    {"flags 20 to 22 kept", 0x700000, 0x0, 0x700000},
    {"larger score field wins whole", 0xFFF80, 0x80, 0xFFF80},
};

TEST(CloudMerge, LevelStatusTakesTheBestOfEachField)
{
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mok2ProgressCloudData::mergeStatus(c.local, c.cloud), c.merged);
        // The result must not depend on which device merges, or two devices could settle on
        // different values.
        EXPECT_EQ(Mok2ProgressCloudData::mergeStatus(c.cloud, c.local), c.merged) << "symmetric";
    }
    EXPECT_EQ(Mok2CloudAccessor::mergeLevelStatus(ZString::createWithUtf8("junk"), ZNumber::numberWithInt(5))->longValue(), 5)
        << "a value of another kind counts as 0";
}

TEST(CloudMerge, BoolValuesAreOred)
{
    EXPECT_EQ(Mok2CloudAccessor::mergeBoolValues(nullptr, nullptr)->intValue(), 0);
    // The result is 0 or 1 and not the number passed in: 7 becomes 1.
    EXPECT_EQ(Mok2CloudAccessor::mergeBoolValues(ZNumber::numberWithInt(0), ZNumber::numberWithInt(7))->intValue(), 1);
    // A string is not read as a number, so even "1" counts as false.
    EXPECT_EQ(Mok2CloudAccessor::mergeBoolValues(ZString::createWithUtf8("1"), nullptr)->intValue(), 0);
}

struct ExtendedCase {
    const char* name;
    bool localHas;
    int64_t local;
    bool cloudHas;
    int64_t cloud;
    int64_t merged; // -1: left out
};

// The first row shows that fields are compared and not or-ed: from 0x2005 and 0x4003 come the
// larger high part 0x4000 and the larger low part 5, so 0x4005, where or-ing would give 0x6007.
// High bits are dropped only when a merge takes place: the second row keeps 0x7C000005 because the
// cloud has no value to merge with.
const ExtendedCase kExtendedCases[] = {
    {"cloud has it: fields larger", true, 0x2005, true, 0x4003, 0x4005},
    {"cloud lacks it: local as it is", true, 0x7C000005, false, 0, 0x7C000005},
    {"only cloud: local counts 0", false, 0, true, 0x2001, 0x2001},
    {"neither", false, 0, false, 0, -1},
    {"high bits dropped", true, 0x4000000, true, 0x1, 0x1},
};

TEST(CloudMerge, ExtendedStatusMergesOnlyWhenTheCloudHasIt)
{
    const std::string name = Mok2ProgressCloudData::extendedKey(1, 2);
    for (const ExtendedCase& c : kExtendedCases) {
        SCOPED_TRACE(c.name);
        ZDictionary* local = ZDictionary::create();
        ZDictionary* cloud = ZDictionary::create();
        if (c.localHas)
            local->setObjectForKey(ZNumber::numberWithLongLong(c.local), ZString::createWithStdString(name));
        if (c.cloudHas)
            cloud->setObjectForKey(ZNumber::numberWithLongLong(c.cloud), ZString::createWithStdString(name));
        Mok2ProgressCloudData chunk;
        ZDictionary* merged = chunk.merge(local, cloud);
        const auto* value = dynamic_cast<ZNumber*>(merged->objectForKey(ZString::createWithStdString(name)));
        // A missing key reads as -1, which sets it apart from a stored 0.
        EXPECT_EQ(value ? value->longValue() : -1, c.merged);
    }
}

TEST(CloudMerge, RedStuffIsSetWhenEitherSideBoughtIt)
{
    Mok2RedStuffCloudData chunk;
    ZDictionary* none = ZDictionary::create();
    ZDictionary* bought = ZDictionary::create();
    bought->setObjectForKey(ZNumber::numberWithInt(1), ZString::createWithUtf8("PREFS_RED_BUNDLE_WAS_BOUGHT"));
    EXPECT_EQ(chunk.merge(none, none)->count(), 0) << "left out when both are false";
    EXPECT_EQ(chunk.merge(none, bought)->count(), 1);
    // A missing cloud dictionary is allowed and counts as nothing bought.
    EXPECT_EQ(chunk.merge(bought, nullptr)->count(), 1);
}

TEST(CloudMerge, CustomizationListsAreOredItemWise)
{
    EXPECT_EQ(Mok2CustomizationCloudData::parseList(""), std::vector<bool>{});
    // An item that cannot be read becomes false but keeps its place, so the items after it do not
    // shift.
    EXPECT_EQ(Mok2CustomizationCloudData::parseList("1,0,x,1"), (std::vector<bool>{true, false, false, true}));
    std::string huge;
    for (int i = 0; i < 5000; ++i)
        huge += "1,";
    // The list may come from the cloud, so its length is capped: 5000 items are cut to the limit.
    EXPECT_EQ(Mok2CustomizationCloudData::parseList(huge).size(), Mok2CustomizationCloudData::kMaxItems);

    Mok2CustomizationCloudData chunk;
    ZDictionary* local = ZDictionary::create();
    ZDictionary* cloud = ZDictionary::create();
    // Only the hats are also in the cloud dictionary; the other two lists exist on the local side
    // alone.
    for (const char* name : {"PREFS_CUSTOMIZATION_HATS_STATE", "PREFS_CUSTOMIZATION_CANDYSKIN_STATE",
             "PREFS_CUSTOMIZATION_FINGERTRACES_STATE"})
        local->setObjectForKey(ZString::createWithUtf8("1,0"), ZString::createWithUtf8(name));
    cloud->setObjectForKey(ZString::createWithUtf8("0,0,1"), ZString::createWithUtf8("PREFS_CUSTOMIZATION_HATS_STATE"));
    ZDictionary* merged = chunk.merge(local, cloud);
    const auto* hats = dynamic_cast<ZString*>(merged->objectForKey(ZString::createWithUtf8("PREFS_CUSTOMIZATION_HATS_STATE")));
    ASSERT_NE(hats, nullptr);
    // Item by item, 1,0 and 0,0,1 give 1|0, 0|0 and 1, where the missing third local item counts
    // as false.
    EXPECT_EQ(hats->getUtf8String(), "1,0,1") << "the longer list's length";

    ZDictionary* packed = ZDictionary::create();
    packed->setObjectForKey(ZNumber::numberWithInt(1), ZString::createWithUtf8("PREFS_CUSTOMIZATION_STATE"));
    // The local side is empty, so the hats list can only come from the packed number.
    merged = chunk.merge(ZDictionary::create(), packed);
    hats = dynamic_cast<ZString*>(merged->objectForKey(ZString::createWithUtf8("PREFS_CUSTOMIZATION_HATS_STATE")));
    ASSERT_NE(hats, nullptr);
    EXPECT_EQ(hats->getUtf8String().substr(0, 2), "1,") << "an older packed set is converted";
}

// Pack and level are compared as a pair, pack first: 3, 0 is further than 2, 5. A side that lacks
// one of the two keys does not take part, so a lone pack 4 loses to the complete pair 1, 2.
struct PlaceCase {
    const char* name;
    bool applied;
    std::vector<std::pair<std::string, int64_t>> local;
    std::vector<std::pair<std::string, int64_t>> cloud;
    int64_t pack;
    int64_t level;
};

} // namespace

TEST_F(CloudSaveTest, CharacterPlaceRules)
{
    const PlaceCase cases[] = {
        {"same pack, local further", false, {{"PREFS_GUBBO_PLACE_PACK", 2}, {"PREFS_GUBBO_PLACE_LEVEL", 5}},
            {{"PREFS_GUBBO_PLACE_PACK", 2}, {"PREFS_GUBBO_PLACE_LEVEL", 3}}, 2, 5},
        {"cloud in a later pack", false, {{"PREFS_GUBBO_PLACE_PACK", 2}, {"PREFS_GUBBO_PLACE_LEVEL", 5}},
            {{"PREFS_GUBBO_PLACE_PACK", 3}, {"PREFS_GUBBO_PLACE_LEVEL", 0}}, 3, 0},
        {"after a restore the local place wins", true, {{"PREFS_GUBBO_PLACE_PACK", 0}, {"PREFS_GUBBO_PLACE_LEVEL", 1}},
            {{"PREFS_GUBBO_PLACE_PACK", 3}, {"PREFS_GUBBO_PLACE_LEVEL", 0}}, 0, 1},
        {"only the cloud pair is complete", false, {{"PREFS_GUBBO_PLACE_PACK", 4}},
            {{"PREFS_GUBBO_PLACE_PACK", 1}, {"PREFS_GUBBO_PLACE_LEVEL", 2}}, 1, 2},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is read from the preferences by the merge, so it has to be written before each
        // case.
        writePrefsBool(key("PREFS_GUBBO_POSITION_APPLIED"), c.applied);
        Mok2GubboPositionCloudData chunk;
        ZDictionary* merged = chunk.merge(dictionary(c.local), dictionary(c.cloud));
        EXPECT_EQ(number(merged, "PREFS_GUBBO_PLACE_PACK"), c.pack);
        EXPECT_EQ(number(merged, "PREFS_GUBBO_PLACE_LEVEL"), c.level);
    }
    // Cleared first, so the true read at the end can only come from apply. It is the same flag
    // that lets the local place win in the third case above.
    writePrefsBool(key("PREFS_GUBBO_POSITION_APPLIED"), false);
    Mok2GubboPositionCloudData chunk;
    chunk.apply(dictionary({{"PREFS_GUBBO_PLACE_PACK", 1}, {"PREFS_GUBBO_PLACE_LEVEL", 3}}));
    EXPECT_EQ(getGubboPlace(), (LevelRef{1, 3}));
    EXPECT_TRUE(readPrefsBool(key("PREFS_GUBBO_POSITION_APPLIED")));
}

TEST_F(CloudSaveTest, ARestoredLevelOpensItsNodeAndTheCartoonsOnThePath)
{
    // The two levels start in different states to show that a restored status moves a node from
    // Opening to Open, but leaves a Locked one where it is.
    writePrefsInt(key(LevelNode::stateKey(0, 2)), LevelNode::Opening);
    writePrefsInt(key(LevelNode::stateKey(0, 3)), LevelNode::Locked);
    ZDictionary* merged = dictionary({{Mok2ProgressCloudData::statusKey(0, 2), 0x3},
        {Mok2ProgressCloudData::statusKey(0, 3), 0x2}});
    accessor->applyData(merged);
    EXPECT_EQ(readPrefsInt(key(LevelNode::stateKey(0, 2))), LevelNode::Open) << "node state 1 becomes 2";
    EXPECT_EQ(readPrefsInt(key(LevelNode::stateKey(0, 3))), LevelNode::Locked) << "a state 0 stays 0";
    auto* cartoon = static_cast<CartoonNode*>(MapStructure::instance()->getNode("cartoon_1"));
    ASSERT_NE(cartoon, nullptr);
    EXPECT_TRUE(cartoon->getBits() & CartoonNode::Offered) << "the cartoon between 1-1 and 1-4 is opened";
    EXPECT_TRUE(accessor->levelSelectNeedsRefresh);
    // The accessor marks itself while it applies; the mark must be gone once the call returns.
    EXPECT_FALSE(accessor->applying);
}

TEST_F(CloudSaveTest, LevelsWonOnlyElsewhereOpenTheirNodesAndTheNodeAfterThem)
{
    // this device won 1-1; the other device won 1-2 too, which opened 1-3 there
    struct Case {
        const char* name;
        int32_t secondNodeHere;
    };
    const Case cases[] = {{"1-2 opened on this map by the win of 1-1", LevelNode::Open},
        {"this device never went back to its map", LevelNode::Locked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of preferences, so the node states left by the case before are
        // removed.
        for (int32_t level = 1; level < 5; ++level)
            prefs->removeKey(key(LevelNode::stateKey(0, level)), false);
        // Here the second level is only opened (0x1) and the third has nothing. The merged data
        // below raises the second to 0x3, won, and the third to 0x1, opened. These differences are
        // what makes the map move on.
        setLevelStatus(0, 0, 0x63, true);
        setLevelStatus(0, 1, 0x1, true);
        setLevelStatus(0, 2, 0, true);
        writePrefsInt(key(LevelNode::stateKey(0, 1)), c.secondNodeHere);
        // The queue is shared and may still hold the opening of the last case, which would spoil
        // the count of one below.
        ProcessingQueue::instance()->stop();
        accessor->applyData(dictionary({{Mok2ProgressCloudData::statusKey(0, 0), 0x63},
            {Mok2ProgressCloudData::statusKey(0, 1), 0x3}, {Mok2ProgressCloudData::statusKey(0, 2), 0x1}}));
        EXPECT_EQ(readPrefsInt(key(LevelNode::stateKey(0, 1))), LevelNode::Open) << "1-2, won elsewhere";
        EXPECT_EQ(readPrefsInt(key(LevelNode::stateKey(0, 2))), LevelNode::Opening) << "1-3 opens on the map";
        EXPECT_EQ(ProcessingQueue::instance()->size(), 1u) << "its opening is queued";
        // the next launch loads the map again
        loadMapDocument(mapDocument(kMap));
        // Loading turns the waiting Opening of the third node into Open, while the fourth, which
        // nobody reached, stays Locked.
        for (int32_t level = 0; level < 3; ++level)
            EXPECT_EQ(MapStructure::instance()->getLevelNode(0, level)->getState(), LevelNode::Open) << level;
        EXPECT_EQ(MapStructure::instance()->getLevelNode(0, 3)->getState(), LevelNode::Locked);
    }
}

// A gate or chest state the map does not know is no progress: the local state stays, and one line tells of all.
TEST_F(CloudSaveTest, UnknownGateStatesOfTheCloudAreIgnored)
{
    struct Case {
        const char* name;
        int64_t local;
        int64_t cloud;
        int64_t merged;
    };
    // Both sides are 64 bits wide here, so 1 << 40 reaches the check in full. An unknown value
    // gives way to the local state even when that is 0, and it is not clamped to the highest known
    // state.
    const Case cases[] = {{"a known state merges", 0, 2, 2},
                          {"past open", 2, 7, 2},
                          {"negative", 1, -1, 2},
                          {"far past, nothing here", 0, int64_t(1) << 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writePrefsInt(key("MAP_GATES_STATE_1"), static_cast<int32_t>(c.local));
        // Made anew for each case, so a line logged by an earlier case cannot satisfy this one.
        RecordingLogObserver log;
        ZDictionary* merged = accessor->mergeData(accessor->collectLocal(), dictionary({{"MAP_GATES_STATE_1", c.cloud}}));
        EXPECT_EQ(number(merged, "MAP_GATES_STATE_1"), c.merged);
        EXPECT_EQ(log.contains("gate and chest states of the cloud copy are unknown; ignored"), c.cloud != 2);
    }
}

TEST_F(CloudSaveTest, KeysNoChunkEnumeratesAreCarried)
{
    ZDictionary* local = accessor->collectLocal();
    // The gate, chest and achievement keys have a known form but numbers or names this device
    // lacks; the last key has no known form at all. All four must survive, or saving from this
    // device would erase them for the others.
    ZDictionary* cloud = dictionary({{"PREFS_ACHIEVEMENT__NOT_ON_THIS_DEVICE", 40}, {"MAP_GATES_STATE_99", 2},
        {"MAP_CHEST_STATE_42", 3}, {"A_KEY_OF_A_LATER_VERSION", 17}});
    ZDictionary* merged = accessor->mergeData(local, cloud);
    for (const char* carried : {"PREFS_ACHIEVEMENT__NOT_ON_THIS_DEVICE", "MAP_GATES_STATE_99", "MAP_CHEST_STATE_42",
             "A_KEY_OF_A_LATER_VERSION"}) {
        SCOPED_TRACE(carried);
        EXPECT_NE(number(merged, carried), -1);
    }
    accessor->applyData(merged);
    // Achievement progress is stored as a double, so it is read back as one.
    EXPECT_EQ(prefs->getDoubleForKey(key("PREFS_ACHIEVEMENT__NOT_ON_THIS_DEVICE"), 0.0), 40.0)
        << "an achievement this version does not register is applied too";
}

namespace {

// A random progress dictionary of valid values, with keys of later versions.
ZDictionary* randomProgress(std::mt19937& random, bool withUnknown)
{
    ZDictionary* values = ZDictionary::create();
    auto set = [&](const std::string& name, int64_t value) {
        values->setObjectForKey(ZNumber::numberWithLongLong(value), ZString::createWithStdString(name));
    };
    // The masks keep the values to bits that a merge preserves: 0x7FFFFF is bits 0 to 22 and
    // 0x3FFFFFF is bits 0 to 25. With higher bits set, merging a dictionary with itself would drop
    // them and the equality check would fail. The gate state below is held to 0 to 2 for the same
    // reason, as unknown states are ignored.
    for (int i = 0; i < 12; ++i) {
        const int32_t pack = static_cast<int32_t>(random() % 7);
        const int32_t level = static_cast<int32_t>(random() % 24);
        set(Mok2ProgressCloudData::statusKey(pack, level), random() & 0x7FFFFF);
        if (random() % 2)
            set(Mok2ProgressCloudData::extendedKey(pack, level), random() & 0x3FFFFFF);
    }
    for (const char* flag : {"GIFT_TUTORIAL_SHOP", "TUTORIAL_SHOP_SHOWN", "PREFS_INITIAL_POWERUPS_INCREASE"}) {
        if (random() % 2)
            set(flag, random() % 2);
    }
    set("PREFS_ACHIEVEMENT__A" + std::to_string(random() % 4), random() % 101);
    set("MAP_GATES_STATE_1", random() % 3);
    // These keys belong to no chunk, so they pass through the merge only because unknown keys are
    // carried.
    if (withUnknown) {
        for (int i = 0; i < 3; ++i)
            set("FUTURE_KEY_" + std::to_string(random() % 50), static_cast<int64_t>(random()));
    }
    return values;
}

std::vector<std::string> keysOf(ZDictionary* values)
{
    std::vector<std::string> keys;
    // Walks the dictionary's linked entries; each key is taken to be a string, without a check.
    for (ZDictionaryEntry* entry = values->head(); entry; entry = entry->next)
        keys.push_back(static_cast<ZString*>(entry->key)->getUtf8String());
    return keys;
}

} // namespace

TEST_F(CloudSaveTest, RandomDictionariesKeepEveryKeyAndMergeIdempotently)
{
    // A fixed seed gives the same numbers in each run, so a failing round can be repeated.
    std::mt19937 random(20261218);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ZDictionary* a = randomProgress(random, true);
        ZDictionary* b = randomProgress(random, true);
        ZDictionary* merged = accessor->mergeData(a, b);
        for (ZDictionary* side : {a, b}) {
            for (const std::string& name : keysOf(side))
                EXPECT_TRUE(merged->objectForKey(key(name))) << name << " lost";
        }
        // Merging again must settle: if a value changed when merged with itself, each sync would
        // see a new difference.
        EXPECT_TRUE(accessor->mergeData(a, a)->isEqualToDictionary(a)) << "merge(a, a) equals a";
    }
}

TEST_F(CloudSaveTest, ApplyingAMergeNeverLowersALocalValue)
{
    std::mt19937 random(7);
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        // Only known keys are used to fill this device; the unknown ones come in with the cloud
        // side below. The preferences are not cleared between rounds, so each round builds on the
        // last.
        accessor->applyData(randomProgress(random, false));
        ZDictionary* local = accessor->collectLocal();
        // The snapshot is compared after the second apply, so it is held until the round ends.
        local->retain();
        accessor->applyData(accessor->mergeData(local, randomProgress(random, true)));
        ZDictionary* after = accessor->collectLocal();
        for (const std::string& name : keysOf(local)) {
            // Only numbers can be compared by size; other values, such as the customization lists,
            // are passed over.
            if (dynamic_cast<ZNumber*>(local->objectForKey(key(name)))) {
                EXPECT_GE(number(after, name), number(local, name)) << name;
            }
        }
        local->release();
    }
}

TEST_F(CloudSaveTest, KeysOnlyTheCloudKnowsNeverPrompt)
{
    std::mt19937 random(99);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // The cloud starts as a copy of the local progress, so the added keys are the only
        // difference and nothing is left that a player would need to decide on.
        ZDictionary* cloud = ZDictionary::createWithDictionary(accessor->collectLocal());
        for (int i = 0; i < 5; ++i)
            cloud->setObjectForKey(ZNumber::numberWithLongLong(random()), key("LATER_" + std::to_string(random() % 100)));
        CloudStorage::writeProgress(cloud);
        accessor->markCloudChanged();
        EXPECT_FALSE(accessor->promptMergeIfNeeded());
        EXPECT_EQ(restorePopups, 0);
        // The check without a prompt must not empty or replace the cloud copy either; one key read
        // back stands for the rest.
        EXPECT_NE(number(CloudStorage::readProgress(), keysOf(cloud).front()), -1) << "still in the cloud";
    }
}
