#pragma once

#include "game/progression/achievements/Mok2AchievementsConfig.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

class Achievement;

/// The game's own layer over the reported achievements: which ones the player can see yet
/// (a listed achievement once its entry's level is unlocked, every other one at once),
/// which ones were seen on the achievements screen and which rewards were collected. The
/// two flags live in the preferences. Main thread only.
class Mok2LocalAchievements : public Mok2AchievementsConfigDelegate {
public:
    /// Created on first use; becomes the configuration's delegate.
    static Mok2LocalAchievements* instance();
    /// The object once something has asked for it, else null.
    static Mok2LocalAchievements* existing() { return created; }

    Mok2LocalAchievements();
    ~Mok2LocalAchievements() override;
    Mok2LocalAchievements(const Mok2LocalAchievements&) = delete;
    Mok2LocalAchievements& operator=(const Mok2LocalAchievements&) = delete;

    /// A launch's start: the configuration read anew, and the visible set from this launch's progress and
    /// registry; nothing kept from an application ended earlier in the process.
    void restart();
    /// The level-status writer's report of an unlocked level: the entries up to it become visible.
    void onLevelUnlocked(int32_t pack, int32_t level);
    /// Rebuilds the visible set from the furthest unlocked level and the registry.
    void onConfigUpdated() override;
    /// After the player's progress was reset.
    void refresh() { onConfigUpdated(); }

    /// An achievement without entry (or with one at pack 0, level 0) becomes visible on first asking.
    bool isAvailable(const std::string& id);
    /// The registry's achievement of that identifier, or null (both remembered while the registry stays the same).
    Achievement* findAchievement(const std::string& id);
    /// Unlisted registry achievements in registry order, then the visible listed ones in list order.
    void forEachAvailable(const std::function<void(Achievement*)>& visit);
    int32_t getAvailableCount() const { return static_cast<int32_t>(available.size()); }
    int32_t getCompletedAvailableCount();
    static bool isComplete(const std::string& id);
    std::unordered_set<Achievement*> getUnreviewed();
    std::unordered_set<Achievement*> getClaimable();
    /// Counts visible identifiers without their objects too.
    int32_t getUnreviewedCount() const;
    int32_t getClaimableCount();
    void markAllReviewed();
    /// Gives the entry's reward and sets the rewarded flag (also without an entry).
    void grantReward(Achievement* achievement);
    static bool isReviewed(const std::string& id);
    static bool isRewarded(const std::string& id);
    /// The map's achievements button: only where the configuration switches it on and lists entries.
    static bool isMapButtonEnabled();

private:
    static inline Mok2LocalAchievements* created = nullptr;

    std::unordered_set<std::string> available;
    std::unordered_map<std::string, Achievement*> achievementCache;
    /// The registry's change count the cache was filled at.
    uint32_t cachedRegistry = 0;
};

/// The identifier a framework achievement stores; empty for none.
std::string achievementId(const Achievement* achievement);
