#pragma once

#include "nxkit/platform/host/GameCenterBackend.h"

#include <map>
#include <string>

namespace NX3::Host {

/// A game service kept in memory whose player is always signed in: every request
/// succeeds at once and the reported progress is kept for the run. For headless runs
/// and tests that need the signed-in paths; nothing leaves the process.
class LocalGameCenterBackend : public GameCenterBackend {
public:
    void setAuthenticateHandler(AuthenticateHandler handler) override;
    bool isAuthenticated() override { return true; }
    std::string playerId() override { return "local-player"; }
    void loadAchievements(LoadAchievementsHandler handler) override;
    void loadAchievementDescriptions(LoadDescriptionsHandler handler) override;
    void reportAchievements(const std::vector<GameCenterAchievementRecord>& achievements,
        ResultHandler handler) override;
    void reportScore(int64_t score, const std::string& category, ResultHandler handler) override;
    void resetAchievements(ResultHandler handler) override;
    void presentScreen(GameCenterScreen screen) override;

private:
    std::map<std::string, GameCenterAchievementRecord> m_records;
};

} // namespace NX3::Host
