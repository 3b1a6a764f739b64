#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace NX3::Host {

/// Progress of one achievement as the game service keeps it.
struct GameCenterAchievementRecord {
    std::string identifier;
    /// 0 to 100.
    double percentComplete = 0.0;
    bool completed = false;
};

/// What the game service describes of one achievement.
struct GameCenterAchievementDescription {
    std::string identifier;
    std::string title;
};

/// The service's own screens.
enum class GameCenterScreen { SignIn, Achievements, Leaderboards };

/// The platform's game service (sign-in, achievements, leaderboards) behind
/// the Game Center client. Handlers may run later and on any thread; a
/// service that does not exist keeps the player signed out.
class GameCenterBackend {
public:
    /// signInScreenOffered: the service has a sign-in screen to present.
    using AuthenticateHandler = std::function<void(bool signInScreenOffered)>;
    using LoadAchievementsHandler = std::function<void(bool failed, const std::vector<GameCenterAchievementRecord>&)>;
    using LoadDescriptionsHandler = std::function<void(const std::vector<GameCenterAchievementDescription>&)>;
    using ResultHandler = std::function<void(bool failed)>;

    virtual ~GameCenterBackend() = default;

    /// Keeps the handler and calls it now and whenever the sign-in state changes.
    virtual void setAuthenticateHandler(AuthenticateHandler handler) = 0;
    virtual bool isAuthenticated() = 0;
    /// The signed-in player's stable id; empty when signed out.
    virtual std::string playerId() = 0;
    virtual void loadAchievements(LoadAchievementsHandler handler) = 0;
    virtual void loadAchievementDescriptions(LoadDescriptionsHandler handler) = 0;
    virtual void reportAchievements(const std::vector<GameCenterAchievementRecord>& achievements,
        ResultHandler handler)
        = 0;
    virtual void reportScore(int64_t score, const std::string& category, ResultHandler handler) = 0;
    virtual void resetAchievements(ResultHandler handler) = 0;
    virtual void presentScreen(GameCenterScreen screen) = 0;
};

} // namespace NX3::Host
