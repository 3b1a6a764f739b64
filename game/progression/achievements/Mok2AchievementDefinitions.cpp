/*
 * Defines the game's achievements, each behind an accessor that makes it on the first call and
 * returns the same object afterwards. The pack functions choose an accessor by pack number, and
 * the create functions call accessors only so that the achievements exist. Making one also
 * installs the event subscriptions, so whichever achievement comes first connects them to the bus.
 * Titles and descriptions are looked up by the string id that the framework achievement carries.
 */
#include "game/progression/achievements/Mok2AchievementDefinitions.h"

#include "game/progression/achievements/AchievementGameReports.h"
#include "game/shell/BuildTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/text/TextResources.h"

#include <string>

namespace {

/// One reference for the process, given back at exit.
template <class Kind>
struct HeldAchievement {
    // The identifier joins the bundle id and the accessor's name, for example the bundle id
    // followed by ".acRopes200". Renaming an accessor therefore changes the identifier its
    // achievement is registered under.
    HeldAchievement(const char* name, int32_t titleIndex, int32_t target, int32_t iconQuad)
    {
        // Runs for each achievement made; after the first one on a given bus it finds the bus
        // already seen and returns.
        AchievementGameReports::install();
        ZString* identifier = ZString::format("%1.%2", std::string(buildTable[BT_BUNDLE_ID]), std::string(name));
        achievement = (new Kind())->initWithId(identifier, ResourceId(STR_MENU, titleIndex).value, target,
                                               ResourceId(IMG_MENU_POPUP_ACHIEV_ICONS, iconQuad));
    }
    ~HeldAchievement() { achievement->release(); }
    // A copy would release the same reference a second time at exit.
    HeldAchievement(const HeldAchievement&) = delete;
    HeldAchievement& operator=(const HeldAchievement&) = delete;

    // Callers of the accessors borrow this pointer and must not release it.
    Kind* achievement = nullptr;
};

// the titles take the odd indexes from 401 to 453; each description follows its title
constexpr int32_t kFirstTitle = 401;
// Must grow with the table below: a title beyond it gets no entry in achievementTextIds, and its
// description comes back empty. The range now holds (453 - 401) / 2 + 1 = 27 titles, one for each
// achievement.
constexpr int32_t kLastTitle = 453;

} // namespace

// The static sits inside the function, so nothing is made at program start, when the build table
// and the bus might not be ready. Turning the name into text keeps accessor and identifier the
// same.
#define NX_ACHIEVEMENT(Kind, name, title, target, icon)                                                                \
    Kind* name()                                                                                                       \
    {                                                                                                                  \
        static HeldAchievement<Kind> held(#name, title, target, icon);                                                 \
        return held.achievement;                                                                                       \
    }

// The numbers are the title's string index, the target and the icon's quad. A perfect pack's
// target of 72 is 24 levels at 3 stars, which matches the star total that reportPackAchievements
// hands over.
NX_ACHIEVEMENT(Mok2OnceAchievement, acForestCompleted, 401, 1, 19)
NX_ACHIEVEMENT(Mok2PercentAchievement, acForestPerfect, 403, 72, 20)
NX_ACHIEVEMENT(Mok2OnceAchievement, acSandCompleted, 405, 1, 14)
NX_ACHIEVEMENT(Mok2PercentAchievement, acSandPerfect, 407, 72, 13)
NX_ACHIEVEMENT(Mok2OnceAchievement, acJunkyardCompleted, 409, 1, 16)
NX_ACHIEVEMENT(Mok2PercentAchievement, acJunkyardPerfect, 411, 72, 15)
NX_ACHIEVEMENT(Mok2OnceAchievement, acParkCompleted, 413, 1, 17)
NX_ACHIEVEMENT(Mok2PercentAchievement, acParkPerfect, 415, 72, 18)
NX_ACHIEVEMENT(Mok2OnceAchievement, acUndergroundCompleted, 417, 1, 21)
NX_ACHIEVEMENT(Mok2PercentAchievement, acUndergroundPerfect, 419, 72, 22)
NX_ACHIEVEMENT(Mok2CountAchievement, acRopes200, 421, 200, 0)
NX_ACHIEVEMENT(Mok2CountAchievement, acAir10, 423, 10, 1)
NX_ACHIEVEMENT(Mok2OnceAchievement, acCuriosity, 425, 1, 6)
NX_ACHIEVEMENT(Mok2CountAchievement, acMissions100, 427, 100, 7)
NX_ACHIEVEMENT(Mok2CountAchievement, acCatch10, 429, 10, 8)
NX_ACHIEVEMENT(Mok2CountAchievement, acBaloons100, 431, 100, 9)
NX_ACHIEVEMENT(Mok2CountAchievement, acSeaStars10, 433, 10, 5)
NX_ACHIEVEMENT(Mok2OnceAchievement, acTipTongue, 435, 1, 2)
NX_ACHIEVEMENT(Mok2CountAchievement, acGremlins100, 437, 100, 4)
NX_ACHIEVEMENT(Mok2OnceAchievement, acLevitation, 439, 1, 3)
NX_ACHIEVEMENT(Mok2OnceAchievement, acCreepyFlight, 441, 1, 11)
NX_ACHIEVEMENT(Mok2OnceAchievement, acBookaAlert, 443, 1, 10)
NX_ACHIEVEMENT(Mok2OnceAchievement, acMarketCompleted, 445, 1, 23)
NX_ACHIEVEMENT(Mok2PercentAchievement, acMarketPerfect, 447, 72, 24)
NX_ACHIEVEMENT(Mok2CountAchievement, acSlowSteady, 449, 2000, 12)
NX_ACHIEVEMENT(Mok2OnceAchievement, acBakeryCompleted, 451, 1, 30)
NX_ACHIEVEMENT(Mok2PercentAchievement, acBakeryPerfect, 453, 72, 31)

#undef NX_ACHIEVEMENT

Mok2OnceAchievement* packCompletedAchievement(int32_t pack)
{
    using Accessor = Mok2OnceAchievement* (*)();
    // The position is the pack number, which differs from the order of the table above: the market
    // is pack 5 although its titles come after the booka alert's. Holding functions instead of
    // objects means that only the requested pack's achievement is made.
    static const Accessor accessors[] = {acForestCompleted,      acSandCompleted,   acJunkyardCompleted, acParkCompleted,
                                         acUndergroundCompleted, acMarketCompleted, acBakeryCompleted};
    // The range is checked before the lookup, so -1 and 7 give null; callers rely on that for
    // packs without achievements. A new pack needs both arrays and both limits extended.
    return pack >= 0 && pack < 7 ? accessors[pack]() : nullptr;
}

Mok2PercentAchievement* packPerfectAchievement(int32_t pack)
{
    using Accessor = Mok2PercentAchievement* (*)();
    // Must keep the same pack order as the completion accessors, or a pack would advance another
    // pack's achievement.
    static const Accessor accessors[] = {acForestPerfect,      acSandPerfect,   acJunkyardPerfect, acParkPerfect,
                                         acUndergroundPerfect, acMarketPerfect, acBakeryPerfect};
    return pack >= 0 && pack < 7 ? accessors[pack]() : nullptr;
}

void createScreenAchievements()
{
    // Stops before pack 6, whose pair is made by createAllAchievements or by the first counted
    // win.
    for (int32_t pack = 0; pack < 6; ++pack) {
        packCompletedAchievement(pack);
        packPerfectAchievement(pack);
    }
    acRopes200();
    acAir10();
    acCuriosity();
    acMissions100();
    acCatch10();
    acBaloons100();
    acSeaStars10();
    acTipTongue();
    acGremlins100();
    acLevitation();
    acCreepyFlight();
    acBookaAlert();
    acSlowSteady();
}

const std::unordered_map<int64_t, int64_t>& achievementTextIds()
{
    static const std::unordered_map<int64_t, int64_t> ids = [] {
        std::unordered_map<int64_t, int64_t> made;
        made.max_load_factor(1.0f);
        // Steps over the descriptions in between: title 421 is paired with 422, and the last round
        // pairs 453 with 454.
        for (int32_t title = kFirstTitle; title <= kLastTitle; title += 2)
            made.emplace(ResourceId(STR_MENU, title).value, ResourceId(STR_MENU, title + 1).value);
        return made;
    }();
    return ids;
}

ZString* getAchievementTitle(const Achievement* achievement)
{
    // May return null, unlike the description below, so a caller has to check it.
    return achievement ? TextResources::findString(ResourceId(achievement->titleStringId)) : nullptr;
}

ZString* getAchievementDescription(const Achievement* achievement)
{
    const std::unordered_map<int64_t, int64_t>& ids = achievementTextIds();
    // A null achievement and an unknown title both end up at ids.end(), so the two cases share the
    // empty text at the bottom.
    const auto found = achievement ? ids.find(achievement->titleStringId) : ids.end();
    ZString* text = found != ids.end() ? TextResources::findString(ResourceId(found->second)) : nullptr;
    return text ? text : ZString::createWithUtf8("");
}

void createAllAchievements()
{
    createScreenAchievements();
    // the last pack's pair, which the screen leaves out
    packCompletedAchievement(6);
    // Calling this again makes nothing new, since the accessors keep their objects.
    packPerfectAchievement(6);
}
