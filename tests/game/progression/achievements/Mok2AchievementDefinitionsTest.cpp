/*
 * Checks the game's achievement accessors against a table of expected values: each accessor is
 * called, and the object it returns is compared with its row's identifier, kind, target, icon and
 * texts. Text lookup is replaced while a test runs by a lambda that answers with the index of the
 * requested text, so expected strings are computed from numbers and depend on no translation.
 * Further tests cover the lookup of achievements by pack index and the step from a star count to a
 * stored percentage. An accessor returns the same object on each call, so state can pass from test
 * to test, and teardown therefore drains the report queue.
 */
#include "game/progression/achievements/Mok2AchievementDefinitions.h"

#include "game/shell/BuildTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/text/TextResources.h"
#include "tests/platform/ios/AchievementTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected achievement. The name is also the last part of the identifier. Only the title's
// text index is kept, because the description is expected at the index right after it: title 401
// goes with description 402.
struct Definition {
    const char* name = nullptr;
    Mok2Achievement* (*accessor)();
    uint8_t kind = 0;
    int32_t target = 0;
    int32_t title = 0;
    ResourceId icon;
};

// Gives accessors with different return types one common function type, so that they fit in a
// single column of the table. The accessor is a template argument, so each instantiation is a
// plain function, and its return converts the derived pointer to the base class.
template <class Kind, Kind* (*accessor)()>
Mok2Achievement* any()
{
    return accessor();
}

constexpr uint8_t kOnce = Achievement::ReachedOnce;
constexpr uint8_t kPercent = Achievement::Percent;
constexpr uint8_t kCount = Achievement::Counted;

// Titles rise by 2 from row to row, since each achievement takes two neighbouring texts: row i,
// counted from 0, has 401 + 2 * i, so acRopes200 in row 10 has 421. Icon names do not always
// follow the achievement's name: the acMarket rows expect acFruitshop icons, the acBakery rows
// acFireball icons, and acSlowSteady expects acSlowAndSteady.
const Definition kDefinitions[] = {
    {"acForestCompleted", any<Mok2OnceAchievement, acForestCompleted>, kOnce, 1, 401,
     IMG_MENU_POPUP_ACHIEV_ICONS_acForestCompleted},
    {"acForestPerfect", any<Mok2PercentAchievement, acForestPerfect>, kPercent, 72, 403,
     IMG_MENU_POPUP_ACHIEV_ICONS_acForestPerfect},
    {"acSandCompleted", any<Mok2OnceAchievement, acSandCompleted>, kOnce, 1, 405,
     IMG_MENU_POPUP_ACHIEV_ICONS_acSandCompleted},
    {"acSandPerfect", any<Mok2PercentAchievement, acSandPerfect>, kPercent, 72, 407,
     IMG_MENU_POPUP_ACHIEV_ICONS_acSandPerfect},
    {"acJunkyardCompleted", any<Mok2OnceAchievement, acJunkyardCompleted>, kOnce, 1, 409,
     IMG_MENU_POPUP_ACHIEV_ICONS_acJunkyardCompleted},
    {"acJunkyardPerfect", any<Mok2PercentAchievement, acJunkyardPerfect>, kPercent, 72, 411,
     IMG_MENU_POPUP_ACHIEV_ICONS_acJunkyardPerfect},
    {"acParkCompleted", any<Mok2OnceAchievement, acParkCompleted>, kOnce, 1, 413,
     IMG_MENU_POPUP_ACHIEV_ICONS_acParkCompleted},
    {"acParkPerfect", any<Mok2PercentAchievement, acParkPerfect>, kPercent, 72, 415,
     IMG_MENU_POPUP_ACHIEV_ICONS_acParkPerfect},
    {"acUndergroundCompleted", any<Mok2OnceAchievement, acUndergroundCompleted>, kOnce, 1, 417,
     IMG_MENU_POPUP_ACHIEV_ICONS_acUndergroundCompleted},
    {"acUndergroundPerfect", any<Mok2PercentAchievement, acUndergroundPerfect>, kPercent, 72, 419,
     IMG_MENU_POPUP_ACHIEV_ICONS_acUndergroundPerfect},
    {"acRopes200", any<Mok2CountAchievement, acRopes200>, kCount, 200, 421, IMG_MENU_POPUP_ACHIEV_ICONS_acRopes200},
    {"acAir10", any<Mok2CountAchievement, acAir10>, kCount, 10, 423, IMG_MENU_POPUP_ACHIEV_ICONS_acAir10},
    {"acCuriosity", any<Mok2OnceAchievement, acCuriosity>, kOnce, 1, 425, IMG_MENU_POPUP_ACHIEV_ICONS_acCuriosity},
    {"acMissions100", any<Mok2CountAchievement, acMissions100>, kCount, 100, 427,
     IMG_MENU_POPUP_ACHIEV_ICONS_acMissions100},
    {"acCatch10", any<Mok2CountAchievement, acCatch10>, kCount, 10, 429, IMG_MENU_POPUP_ACHIEV_ICONS_acCatch10},
    {"acBaloons100", any<Mok2CountAchievement, acBaloons100>, kCount, 100, 431,
     IMG_MENU_POPUP_ACHIEV_ICONS_acBaloons100},
    {"acSeaStars10", any<Mok2CountAchievement, acSeaStars10>, kCount, 10, 433,
     IMG_MENU_POPUP_ACHIEV_ICONS_acSeaStars10},
    {"acTipTongue", any<Mok2OnceAchievement, acTipTongue>, kOnce, 1, 435, IMG_MENU_POPUP_ACHIEV_ICONS_acTipTongue},
    {"acGremlins100", any<Mok2CountAchievement, acGremlins100>, kCount, 100, 437,
     IMG_MENU_POPUP_ACHIEV_ICONS_acGremlins100},
    {"acLevitation", any<Mok2OnceAchievement, acLevitation>, kOnce, 1, 439,
     IMG_MENU_POPUP_ACHIEV_ICONS_acLevitation},
    {"acCreepyFlight", any<Mok2OnceAchievement, acCreepyFlight>, kOnce, 1, 441,
     IMG_MENU_POPUP_ACHIEV_ICONS_acCreepyFlight},
    {"acBookaAlert", any<Mok2OnceAchievement, acBookaAlert>, kOnce, 1, 443,
     IMG_MENU_POPUP_ACHIEV_ICONS_acBookaAlert},
    {"acMarketCompleted", any<Mok2OnceAchievement, acMarketCompleted>, kOnce, 1, 445,
     IMG_MENU_POPUP_ACHIEV_ICONS_acFruitshopCompleted},
    {"acMarketPerfect", any<Mok2PercentAchievement, acMarketPerfect>, kPercent, 72, 447,
     IMG_MENU_POPUP_ACHIEV_ICONS_acFruitshopPerfect},
    {"acSlowSteady", any<Mok2CountAchievement, acSlowSteady>, kCount, 2000, 449,
     IMG_MENU_POPUP_ACHIEV_ICONS_acSlowAndSteady},
    {"acBakeryCompleted", any<Mok2OnceAchievement, acBakeryCompleted>, kOnce, 1, 451,
     IMG_MENU_POPUP_ACHIEV_ICONS_acFireballCompleted},
    {"acBakeryPerfect", any<Mok2PercentAchievement, acBakeryPerfect>, kPercent, 72, 453,
     IMG_MENU_POPUP_ACHIEV_ICONS_acFireballPerfect},
};

// Counts how often this very object occurs in the registry, comparing pointers and not
// identifiers. A result of 1 shows that the achievement was registered and that a repeated
// accessor call did not add it again.
int32_t registered(const Achievement* achievement)
{
    int32_t count = 0;
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i)
        count += all->objectAtIndex(i) == achievement ? 1 : 0;
    return count;
}

class Mok2AchievementDefinitionsTest : public AchievementFixture {
protected:
    void SetUp() override
    {
        AchievementFixture::SetUp();
        // each text names its index
        TextResources::string = [](ResourceId id) {
            // The remainder by 65536 keeps the low 16 bits of the id, which leaves the index
            // within the text group.
            return ZString::createWithStdString("text" + std::to_string(id.value % 65536));
        };
    }
    void TearDown() override
    {
        TextResources::string = nullptr;
        // A flush reports one achievement at most, so emptying the queue takes a loop. The time
        // passed must be positive: a flush with zero time leaves the queue as it is, and the loop
        // would not end.
        while (Mok2Achievement::queuedCount() > 0)
            Mok2Achievement::flushPending(1.0f);
        AchievementFixture::TearDown();
    }
};

} // namespace

TEST_F(Mok2AchievementDefinitionsTest, EveryAccessorMakesItsAchievementOnce)
{
    // A row lost from the table would otherwise only shrink what the loop covers, without any
    // failure.
    ASSERT_EQ(std::size(kDefinitions), 27u);
    for (const Definition& d : kDefinitions) {
        SCOPED_TRACE(d.name);
        Mok2Achievement* made = d.accessor();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(d.accessor(), made);
        const Achievement* achievement = made->getAchievement();
        ASSERT_NE(achievement, nullptr);
        EXPECT_EQ(registered(achievement), 1);
        // The full identifier is the build's bundle id, a dot and the row's name. Stored progress
        // is looked up by this identifier.
        EXPECT_EQ(achievement->identifier->getUtf8String(), std::string(buildTable[BT_BUNDLE_ID]) + "." + d.name);
        EXPECT_EQ(achievement->kind, d.kind);
        EXPECT_EQ(achievement->target, d.target);
        EXPECT_EQ(achievement->iconResourceId, d.icon);
        EXPECT_EQ(getAchievementTitle(achievement)->getUtf8String(), "text" + std::to_string(d.title));
        EXPECT_EQ(getAchievementDescription(achievement)->getUtf8String(), "text" + std::to_string(d.title + 1));
    }
    // One description is written out by hand, 421 + 1 = 422, so the rule does not rest on the
    // loop's own sum alone.
    EXPECT_EQ(getAchievementDescription(acRopes200()->getAchievement())->getUtf8String(), "text422");
}

// Pack indices start at 0 and end at 6, so 7 and -1 lie just outside and give null. Index 5 is the
// market pack, although its rows stand near the end of the table above.
TEST_F(Mok2AchievementDefinitionsTest, PacksByIndexAndTextsOutsideTheTable)
{
    EXPECT_EQ(packCompletedAchievement(0), acForestCompleted());
    EXPECT_EQ(packPerfectAchievement(5), acMarketPerfect());
    EXPECT_EQ(packCompletedAchievement(6), acBakeryCompleted());
    EXPECT_EQ(packCompletedAchievement(7), nullptr);
    EXPECT_EQ(packPerfectAchievement(-1), nullptr);

    // This achievement comes from no accessor. The replaced text lookup would answer "text1000"
    // for the index after its title, so an empty description shows that no text was looked up for
    // it.
    auto* stranger = (new Achievement())->initWithId(ZString::createWithStdString(uniqueId("stranger")),
                                                     ResourceId(STR_MENU, 999).value, Achievement::ReachedOnce, 1,
                                                     ResourceId());
    EXPECT_EQ(getAchievementDescription(stranger)->getUtf8String(), "");
    EXPECT_EQ(getAchievementDescription(nullptr)->getUtf8String(), "");
    stranger->release();
}

// setPercent takes the count reached, not a percentage: 36 of a target of 72 is stored as 36 / 72
// * 100 = 50. Below the target the achievement stays incomplete.
TEST_F(Mok2AchievementDefinitionsTest, HalfAPacksStarsSetItsPerfectToHalf)
{
    acParkPerfect()->setPercent(36);
    while (Mok2Achievement::queuedCount() > 0)
        Mok2Achievement::flushPending(0.016f);
    EXPECT_DOUBLE_EQ(Achievement::getStoredProgress(acParkPerfect()->getAchievement()->identifier), 50.0);
    EXPECT_FALSE(acParkPerfect()->isCompleted());
}
