/*
 * Decides which achievements the player can see, review and claim, by joining the configuration's
 * entries, the framework's registry and the unlocked levels. The set of visible identifiers is the
 * shared state: onConfigUpdated rebuilds it, onLevelUnlocked and isAvailable only add to it, and
 * the review and claim queries walk it. Completion comes from the framework's stored progress,
 * while the reviewed and rewarded flags are preferences keyed by identifier. grantReward pays out
 * an entry and sets the flag that takes the achievement out of getClaimable.
 */
#include "game/progression/achievements/Mok2LocalAchievements.h"

#include "game/economy/InAppHelper.h"
#include "game/progression/achievements/AchievementGameReports.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudAccessor.h"

namespace {

constexpr int32_t kPacks = 7;
constexpr int32_t kPackLevels = 24;
constexpr int32_t kAchievementGain = 7;
constexpr uint32_t kStoreItemReward = 6;

ZString* flagKey(const char* prefix, const std::string& id)
{
    return ZString::createWithStdString(prefix + id);
}

// the furthest unlocked level by level index alone: a later pack wins only with a higher index
std::pair<int32_t, int32_t> furthestUnlockedLevel()
{
    // With nothing unlocked the result is still (0, 0), so entries at pack 0, level 0 are visible
    // from the start.
    std::pair<int32_t, int32_t> best(0, 0);
    for (int32_t pack = 0; pack < kPacks; ++pack) {
        // Locked levels in between do not end the scan: with levels 0, 1 and 4 unlocked, highest
        // is 4. A pack without an unlocked level keeps -1 and cannot win.
        int32_t highest = -1;
        for (int32_t level = 0; level < kPackLevels; ++level) {
            if (isLevelUnlocked(pack, level))
                highest = level;
        }
        if (highest > best.second)
            best = {pack, highest};
    }
    return best;
}

void grantStoreItem(const std::string& item)
{
    ZString* key = PurchaseHelper::makeItemId(item.c_str());
    // An item that is no customization product, or one the player already has, is left untouched.
    if (!InAppHelper::isCustomizationProduct(key) || PurchaseHelper::getAmount(key) != 0)
        return;
    PurchaseHelper::setState(key, 1, false);
    CloudAccessor::synchronize(CloudAccessor::getInstance(), false);
}

} // namespace

// A null achievement and one without an identifier both give the empty string.
std::string achievementId(const Achievement* achievement)
{
    return achievement && achievement->identifier ? achievement->identifier->getUtf8String() : std::string();
}

Mok2LocalAchievements* Mok2LocalAchievements::instance()
{
    static Mok2LocalAchievements achievements;
    return &achievements;
}

// The configuration may have read its list before this object became its delegate, so the first
// rebuild is called by hand. existing() returns null until that rebuild is done.
Mok2LocalAchievements::Mok2LocalAchievements()
{
    available.max_load_factor(1.0f);
    achievementCache.max_load_factor(1.0f);
    Mok2AchievementsConfig::instance().delegate = this;
    onConfigUpdated();
    created = this;
    AchievementGameReports::install();
}

// The configuration finishes construction before the shared object does, so at exit it is
// destroyed later and can still be used here. The comparisons leave alone a delegate or pointer
// that belongs to another object.
Mok2LocalAchievements::~Mok2LocalAchievements()
{
    if (Mok2AchievementsConfig::instance().delegate == this)
        Mok2AchievementsConfig::instance().delegate = nullptr;
    if (created == this)
        created = nullptr;
}

void Mok2LocalAchievements::restart()
{
    Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    config.restart();
    config.delegate = this;
    // The cache holds plain pointers into the registry, so those from before the restart are
    // dropped along with the change count they belonged to.
    achievementCache.clear();
    cachedRegistry = Achievement::registryChanges();
    onConfigUpdated();
}

void Mok2LocalAchievements::onLevelUnlocked(int32_t pack, int32_t level)
{
    Mok2AchievementsConfig::instance().forEachUpToLevel(
        pack, level, [&](const Mok2LocalAchievement& entry) { available.insert(entry.id); });
}

// Clears the set and fills it from two sides: the entries up to the furthest level, then the
// registry's achievements that have no entry. Identifiers that isAvailable had added for neither
// reason drop out until they are asked for again.
void Mok2LocalAchievements::onConfigUpdated()
{
    const std::pair<int32_t, int32_t> furthest = furthestUnlockedLevel();
    available.clear();
    onLevelUnlocked(furthest.first, furthest.second);
    const Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        const std::string id = achievementId(all->objectAtIndex(i));
        if (!config.findEntry(id))
            available.insert(id);
    }
}

// A query that can also add. An entry at (2, 5) that is not in the set yet gives false; an
// identifier without an entry is inserted and gives true, even if the registry does not know it,
// and from then on it counts in getAvailableCount. Because of the insertion it must not be called
// while iterating over the set.
bool Mok2LocalAchievements::isAvailable(const std::string& id)
{
    if (available.count(id))
        return true;
    const Mok2LocalAchievement* entry = Mok2AchievementsConfig::instance().findEntry(id);
    if (entry && (entry->pack != 0 || entry->level != 0))
        return false;
    available.insert(id);
    return true;
}

Achievement* Mok2LocalAchievements::findAchievement(const std::string& id)
{
    // a registration may bring an identifier that found nothing before; a clearing takes the found ones away
    if (cachedRegistry != Achievement::registryChanges()) {
        achievementCache.clear();
        cachedRegistry = Achievement::registryChanges();
    }
    const auto cached = achievementCache.find(id);
    if (cached != achievementCache.end())
        return cached->second;
    Achievement* found = nullptr;
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count() && !found; ++i) {
        if (achievementId(all->objectAtIndex(i)) == id)
            found = all->objectAtIndex(i);
    }
    // A miss is stored as null too, so an unregistered identifier costs one scan of the registry
    // per registry change.
    achievementCache.emplace(id, found);
    return found;
}

// Unlisted achievements are visited without asking isAvailable, since they are visible anyway.
// Listed ones need both an unlocked place and a registered object. The visitor must not change the
// configuration, whose list is being walked.
void Mok2LocalAchievements::forEachAvailable(const std::function<void(Achievement*)>& visit)
{
    const Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        Achievement* achievement = all->objectAtIndex(i);
        if (!config.findEntry(achievementId(achievement)))
            visit(achievement);
    }
    for (const Mok2LocalAchievement& entry : config.getEntries()) {
        if (!isAvailable(entry.id))
            continue;
        if (Achievement* achievement = findAchievement(entry.id))
            visit(achievement);
    }
}

int32_t Mok2LocalAchievements::getCompletedAvailableCount()
{
    int32_t count = 0;
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        const std::string id = achievementId(all->objectAtIndex(i));
        // Asking isAvailable also brings in unlisted achievements registered since the last
        // rebuild.
        if (isAvailable(id) && isComplete(id))
            ++count;
    }
    return count;
}

bool Mok2LocalAchievements::isComplete(const std::string& id)
{
    // Progress is a percentage: 99.9 is still incomplete, 100 is complete.
    return Achievement::getStoredProgress(ZString::createWithStdString(id)) >= 100.0;
}

bool Mok2LocalAchievements::isReviewed(const std::string& id)
{
    return readPrefsBool(flagKey("PREFS_ACHIEVEMENT_REVIEWED_", id));
}

bool Mok2LocalAchievements::isRewarded(const std::string& id)
{
    return readPrefsBool(flagKey("PREFS_ACHIEVEMENT_REWARDED_", id));
}

std::unordered_set<Achievement*> Mok2LocalAchievements::getUnreviewed()
{
    std::unordered_set<Achievement*> unreviewed;
    // findAchievement may change the cache but not the visible set, so this iteration stays valid.
    for (const std::string& id : available) {
        Achievement* achievement = findAchievement(id);
        if (achievement && !isReviewed(id))
            unreviewed.insert(achievement);
    }
    return unreviewed;
}

// Claimable means visible, registered, at full progress and without the rewarded flag; grantReward
// sets that flag, so the achievement is gone from the next result.
std::unordered_set<Achievement*> Mok2LocalAchievements::getClaimable()
{
    std::unordered_set<Achievement*> claimable;
    for (const std::string& id : available) {
        Achievement* achievement = findAchievement(id);
        if (achievement && isComplete(id) && !isRewarded(id))
            claimable.insert(achievement);
    }
    return claimable;
}

int32_t Mok2LocalAchievements::getUnreviewedCount() const
{
    int32_t count = 0;
    for (const std::string& id : available)
        count += isReviewed(id) ? 0 : 1;
    return count;
}

int32_t Mok2LocalAchievements::getClaimableCount()
{
    return static_cast<int32_t>(getClaimable().size());
}

// Marks only what is visible now, so an achievement that becomes visible later starts as
// unreviewed. The flush comes once, after all flags are written.
void Mok2LocalAchievements::markAllReviewed()
{
    for (const std::string& id : available)
        writePrefsBool(flagKey("PREFS_ACHIEVEMENT_REVIEWED_", id), true);
    flushPrefs();
}

bool Mok2LocalAchievements::isMapButtonEnabled()
{
    const Mok2AchievementsConfig& config = Mok2AchievementsConfig::instance();
    return config.allowsMapButton() && !config.isEmpty();
}

// Completion and an earlier claim are not tested here, so the caller has to choose from
// getClaimable: a second call would give the reward again.
void Mok2LocalAchievements::grantReward(Achievement* achievement)
{
    if (!achievement)
        return;
    // The order follows the kinds 2 to 5, with the index being kind minus 2: kind 4 takes index 2,
    // "bombs".
    static const char* const boosters[] = {"balloons", "teleports", "bombs", "hints"};
    const std::string id = achievementId(achievement);
    if (const Mok2LocalAchievement* entry = Mok2AchievementsConfig::instance().findEntry(id)) {
        const auto amount = static_cast<int32_t>(entry->amount);
        if (entry->kind == 1)
            addCoins(amount, kAchievementGain, kFreeCoins);
        else if (entry->kind >= 2 && entry->kind <= 5)
            PurchaseHelper::addAmount(PurchaseHelper::makeItemId(boosters[entry->kind - 2]), amount,
                                      kAchievementGain, false);
        else if (entry->kind == kStoreItemReward)
            grantStoreItem(entry->item);
    }
    // The flag is set for kind 0 and for an achievement without an entry as well, so these too
    // leave the claimable set.
    writePrefsBool(flagKey("PREFS_ACHIEVEMENT_REWARDED_", id), true, true);
}
