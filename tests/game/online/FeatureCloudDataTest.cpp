/*
 * Checks how the rate-me history and the extra-levels progress are collected from local storage,
 * merged with a cloud copy and applied back. A chunk's collect() gives a dictionary under cloud
 * keys, merge() joins it with the cloud's dictionary, and apply() writes a dictionary into
 * preferences and level statuses. The rate-me tests seed preferences directly, while the
 * extra-levels tests also need a Manager in the global service registry. One test leaves that
 * service out, and the last goes through the accessor instead of a chunk.
 */
#include "game/features/extralevels/Manager.h"
#include "game/features/rateme/State.h"
#include "game/online/ExtraLevelsCloudDataChunk.h"
#include "game/online/RateMeCloudData.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Services.h"
#include "tests/game/online/CloudTestSupport.h"

namespace {

using mok2::rateme::CloudData;
using mok2::rateme::State;

// Builds one side of a merge in the cloud's form: the yes count as a number, both level lists as
// comma-separated text.
ZDictionary* rateMeEntries(int64_t yes, const char* postponed, const char* shown)
{
    ZDictionary* values = ZDictionary::create();
    values->setObjectForKey(ZNumber::numberWithLongLong(yes), ZString::createWithUtf8(CloudData::kClickedYesCloudKey));
    values->setObjectForKey(ZString::createWithUtf8(postponed), ZString::createWithUtf8(CloudData::kPostponedCloudKey));
    values->setObjectForKey(ZString::createWithUtf8(shown), ZString::createWithUtf8(CloudData::kShownCloudKey));
    return values;
}

// The cast gives null both for a missing key and for a value that is not a string, so either one
// reads as "(none)" instead of crashing the check.
std::string text(ZDictionary* values, const char* name)
{
    const auto* found = dynamic_cast<ZString*>(values->objectForKey(ZString::createWithUtf8(name)));
    return found ? found->getUtf8String() : "(none)";
}

// Both sides are functions, so the dictionaries are created when a case runs and not while the
// static table is being initialised.
struct RateMeMergeCase {
    const char* name;
    ZDictionary* (*local)();
    ZDictionary* (*cloud)();
    int64_t yes;
    const char* postponed;
    const char* shown;
};

// In the first case "8,3" and "3,12" become "3,8,12", ordered as numbers and not as text. In the
// third, x reads as 0 and the empty pieces vanish, giving "0,7,9"; 99999999999, which does not fit
// 32 bits, also ends up as 0.
const RateMeMergeCase kRateMeMerges[] = {
    {"lists joined, sorted, without repeats; the larger yes count", [] { return rateMeEntries(1, "8,3", "20"); },
     [] { return rateMeEntries(2, "3,12", "5,20"); }, 2, "3,8,12", "5,20"},
    {"a missing cloud counts as empty", [] { return rateMeEntries(4, "8", ""); }, [] { return (ZDictionary*)nullptr; },
     4, "8", ""},
    {"bad pieces read as 0, empty pieces skipped", [] { return rateMeEntries(0, "9,,x", ""); },
     [] { return rateMeEntries(-3, ",7,", "99999999999"); }, 0, "0,7,9", "0"},
    {"values of another kind read as empty", [] { return rateMeEntries(1, "4", "6"); },
     [] {
         // The kinds are swapped on purpose: a number where a list belongs and text where the
         // count belongs. Neither the 5 nor the 7 reaches the result, so the local side comes
         // through unchanged.
         ZDictionary* odd = ZDictionary::create();
         odd->setObjectForKey(ZNumber::numberWithInt(5), ZString::createWithUtf8(CloudData::kPostponedCloudKey));
         odd->setObjectForKey(ZString::createWithUtf8("7"), ZString::createWithUtf8(CloudData::kClickedYesCloudKey));
         return odd;
     },
     1, "4", "6"},
};

} // namespace

TEST_F(CloudSaveTest, RateMeHistoryMergesAsUnions)
{
    for (const RateMeMergeCase& c : kRateMeMerges) {
        SCOPED_TRACE(c.name);
        CloudData chunk;
        ZDictionary* merged = chunk.merge(c.local(), c.cloud());
        EXPECT_EQ(number(merged, CloudData::kClickedYesCloudKey), c.yes);
        EXPECT_EQ(text(merged, CloudData::kPostponedCloudKey), c.postponed);
        EXPECT_EQ(text(merged, CloudData::kShownCloudKey), c.shown);
    }
}

TEST_F(CloudSaveTest, RateMeRestoreAddsToTheLocalListsAndNeverClearsThem)
{
    prefs->setIntForKey(1, key(State::kClickedYesKey), false);
    prefs->setStringForKey(key("8,12"), key(State::kPostponedKey), false);
    prefs->setStringForKey(key("3"), key(State::kShownLevelsKey), false);
    CloudData chunk;
    ZDictionary* local = chunk.collect();
    EXPECT_EQ(text(local, CloudData::kPostponedCloudKey), "8,12");
    // The shown lists join first in effect: 3 with 12,30 gives 3,12,30. The postponed lists join
    // to 3,8,12,20 and lose every level already shown, which leaves 8,20.
    chunk.apply(rateMeEntries(2, "3,20", "12,30"));
    EXPECT_EQ(prefs->getIntForKey(key(State::kClickedYesKey), 0), 2);
    EXPECT_EQ(prefs->getStringForKey(key(State::kPostponedKey), nullptr)->getUtf8String(), "8,20")
        << "3 was shown here; 12 was shown elsewhere";
    EXPECT_EQ(prefs->getStringForKey(key(State::kShownLevelsKey), nullptr)->getUtf8String(), "3,12,30");
    // The count and the lists follow different rules here: the count is overwritten, so the stored
    // 2 drops to 0, while empty lists take nothing away from the local ones.
    chunk.apply(rateMeEntries(-5, "", ""));
    EXPECT_EQ(prefs->getIntForKey(key(State::kClickedYesKey), 0), 0) << "a negative count reads as none";
    EXPECT_EQ(prefs->getStringForKey(key(State::kShownLevelsKey), nullptr)->getUtf8String(), "3,12,30") << "kept";
    chunk.apply(ZDictionary::create());
    EXPECT_EQ(prefs->getIntForKey(key(State::kClickedYesKey), 0), 0) << "no key, no change";
}

/// The extra-levels service registered as the module does, removed afterwards.
class ExtraLevelsCloudTest : public CloudSaveTest {
protected:
    void SetUp() override
    {
        CloudSaveTest::SetUp();
        NX3::Services::instance()->set(manager);
    }
    // Setting a null pointer removes the service before the base class cleans up. The registry is
    // global, so a manager left in it would break the test that expects no service.
    void TearDown() override
    {
        NX3::Services::instance()->set(std::shared_ptr<mok2::extralevels::Manager>());
        CloudSaveTest::TearDown();
    }

    // The same text serves as preference key and as cloud key, for example
    // EXTRA_LEVELS_EVENT_GUBBO_BIRTHDAY_MAP_BUTTON_SHOWN.
    static std::string flagKey(const char* prefsName, const char* flag)
    {
        return std::string("EXTRA_LEVELS_EVENT_") + prefsName + "_" + flag;
    }

    std::shared_ptr<mok2::extralevels::Manager> manager = std::make_shared<mok2::extralevels::Manager>();
};

TEST_F(ExtraLevelsCloudTest, EventFlagsAndLevelsTravelAndMerge)
{
    using mok2::extralevels::CloudDataChunk;
    using mok2::extralevels::IEventCloudDataChunk;
    writePrefsBool(key(flagKey("GUBBO_BIRTHDAY", "MAP_BUTTON_SHOWN")), true);
    setLevelRefStatus({50, 3}, 0x61, false);
    CloudDataChunk chunk;
    ZDictionary* local = chunk.collect();
    // The chunk also writes entries for flags and levels that were not touched, so the count is 2
    // * 19 = 38 although one flag and one level were set.
    EXPECT_EQ(local->count(), 2 * (4 + 15)) << "two events, four flags and fifteen levels each";
    EXPECT_EQ(IEventCloudDataChunk::levelStatusKey(50, 3), "EXTRA_LEVEL_STATUS__50_3");
    EXPECT_EQ(number(local, "EXTRA_LEVEL_STATUS__50_3"), 0x61);
    EXPECT_EQ(number(local, flagKey("GUBBO_BIRTHDAY", "MAP_BUTTON_SHOWN")), 1);

    ZDictionary* cloud = dictionary({{"EXTRA_LEVEL_STATUS__50_3", 0x82}, {"EXTRA_LEVEL_STATUS__51_14", 0x2},
                                     {flagKey("BACK_TO_SCHOOL", "COMPLETED"), 1}});
    ZDictionary* merged = chunk.merge(local, cloud);
    // Level statuses merge as a bitwise or: 0x61 | 0x82 = 0xE3, so a bit set on either side
    // survives.
    EXPECT_EQ(number(merged, "EXTRA_LEVEL_STATUS__50_3"), 0xE3);
    EXPECT_EQ(number(merged, flagKey("GUBBO_BIRTHDAY", "MAP_BUTTON_SHOWN")), 1);
    EXPECT_EQ(number(merged, flagKey("BACK_TO_SCHOOL", "COMPLETED")), 1);

    // Written after collect(), so the merged dictionary does not carry it as set and apply() has
    // to clear it.
    writePrefsBool(key(flagKey("BACK_TO_SCHOOL", "PLAY_BUTTON_TUTORIAL_COMPLETED")), true);
    chunk.apply(merged);
    EXPECT_EQ(getLevelRefStatus({50, 3}), 0xE3);
    EXPECT_EQ(getLevelRefStatus({51, 14}), 0x2);
    EXPECT_TRUE(readPrefsBool(key(flagKey("BACK_TO_SCHOOL", "COMPLETED"))));
    EXPECT_FALSE(readPrefsBool(key(flagKey("BACK_TO_SCHOOL", "PLAY_BUTTON_TUTORIAL_COMPLETED"))))
        << "the event is reset first: what the merge lacks stays reset";
}

TEST_F(CloudSaveTest, WithoutTheExtraLevelsServiceTheChunkHoldsNothing)
{
    mok2::extralevels::CloudDataChunk chunk;
    EXPECT_EQ(chunk.collect()->count(), 0);
    // Even a filled local side merges to nothing, and the apply() below leaves the level status at
    // 0: without the service no event claims these keys.
    EXPECT_EQ(chunk.merge(dictionary({{"EXTRA_LEVEL_STATUS__50_0", 2}}), nullptr)->count(), 0);
    chunk.apply(dictionary({{"EXTRA_LEVEL_STATUS__50_0", 2}}));
    EXPECT_EQ(getLevelRefStatus({50, 0}), 0);
}

TEST_F(CloudSaveTest, TheAccessorCarriesTheRateMeHistory)
{
    prefs->setStringForKey(key("8"), key(State::kShownLevelsKey), false);
    ZDictionary* local = accessor->collectLocalData();
    EXPECT_EQ(text(local, CloudData::kShownCloudKey), "8");
}
