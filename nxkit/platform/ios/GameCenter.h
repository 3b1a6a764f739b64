#pragma once

#include "nxkit/platform/host/GameCenterBackend.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScorerDelegate;
class ZDictionary;

/// The Game Center client: signs the local player in, keeps achievement
/// progress in step, reports achievements one at a time and keeps failed
/// reports to send again. Per player it keeps two files in the
/// application-data folder: "storedAchievements2_<player>" (failed reports)
/// and "cachedAchievements_<player>" (best percentages reported). Signed
/// out, every report and query answers false, -1 or nothing. Driven from the
/// main thread; the service's handlers run where the service calls them.
class GameCenter : public std::enable_shared_from_this<GameCenter> {
public:
    /// identifier → percentage.
    using PercentDictionary = std::map<std::string, double>;

    /// A Game Center achievement object: loaded from the service or made on demand.
    struct TrackedAchievement {
        std::string identifier;
        double percentComplete = 0.0;
        bool showsCompletionBanner = true;
        bool isCompleted() const { return percentComplete >= 100.0; }
    };
    using AchievementPointer = std::shared_ptr<TrackedAchievement>;

    /// The client, created (and signing in) on first use.
    static GameCenter* instance();
    /// The client, or null: never creates one.
    static GameCenter* current();
    /// Drops the client; its pending handlers then do nothing.
    static void cleanup();
    /// The service the next client uses; null (the default) keeps the player signed out.
    static void setBackend(std::shared_ptr<NX3::Host::GameCenterBackend> backend);
    /// Whether a service was set: the signed-out default is no service.
    static bool hasService();
    /// Answers whether the resource manager has loaded its whole queue; local
    /// percentages are resent after sign-in only then. Null: the application's
    /// own manager answers (`applicationResourcesLoaded`).
    static void setResourcesLoadedCheck(std::function<bool()> check);
    /// The application has a resource manager and its queue is loaded.
    static bool applicationResourcesLoaded();

    explicit GameCenter(std::shared_ptr<NX3::Host::GameCenterBackend> backend);

    bool isAvailable() const { return true; }
    bool isLoggedIn() const { return m_isLoggedIn; }
    bool showAchievementNotifications() const { return m_showAchievementNotifications; }
    void setShowAchievementNotifications(bool show) { m_showAchievementNotifications = show; }
    /// Not owned.
    void setDelegate(ScorerDelegate* delegate) { m_delegate = delegate; }
    /// The signed-in player's id; empty when signed out.
    std::string playerId() const;

    const std::optional<PercentDictionary>& cachedAchievements() const { return m_cached; }
    const std::optional<PercentDictionary>& storedAchievements() const { return m_stored; }
    /// Loaded after sign-in.
    const std::vector<NX3::Host::GameCenterAchievementDescription>& achievementDescriptions() const
    {
        return m_achievementDescriptions;
    }
    /// Reports waiting; the first one is in flight.
    size_t queuedReportCount() const { return m_queue.size(); }

    /// Null when signed out or for an empty identifier; otherwise the known
    /// object or a new one at 0.
    AchievementPointer getAchievementForIdentifier(const std::string& identifier);
    /// Reports progress, never below the best value known on this device or
    /// a pending failed one; true exactly when this report completes the
    /// achievement for the first time.
    bool reportAchievementIdentifier(const std::string& identifier, double percent, bool saveCache);
    /// Sends the failed reports again, then (once resources are loaded) every local percentage.
    void reportStoredAchievements();
    /// Reports each identifier → percentage; a first completion is announced in game.
    void resendAchievementsProgress(const ZDictionary* progress);
    /// Forgets all progress here and at the service; local percentages stay.
    void resetAchievements();
    void reportScore(int64_t score, const std::string& category);
    /// Completed achievements known to the service; -1 when signed out.
    int32_t getUnlockedAchievementsCount() const;
    void showAchievementsView();
    void showLeaderboardsView();

private:
    void authenticateLocalPlayer();
    void authenticatedWithSuccess(bool success);
    void loadAchievements();
    void loadAchievementsDescriptions();
    std::string getStoredAchievementsPath() const;
    std::string getCachedAchievementsPath() const;
    void loadStoredAchievements();
    void saveStoredAchievements();
    void loadCachedAchievements();
    void saveCachedAchievements();
    void addAchievementToQueue(const AchievementPointer& achievement);
    void removeAchievementFromQueue(const AchievementPointer& achievement);
    void reportAchievement(const AchievementPointer& achievement);

    std::shared_ptr<NX3::Host::GameCenterBackend> m_backend;
    std::optional<PercentDictionary> m_cached;
    std::optional<std::map<std::string, AchievementPointer>> m_achievements;
    std::optional<PercentDictionary> m_stored;
    std::vector<NX3::Host::GameCenterAchievementDescription> m_achievementDescriptions;
    std::deque<AchievementPointer> m_queue;
    bool m_isLoggedIn = false;
    bool m_showAchievementNotifications = true;
    ScorerDelegate* m_delegate = nullptr;
};
