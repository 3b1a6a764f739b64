#pragma once

#include "nxkit/core/Subscription.h"
#include "nxkit/platform/host/GameCenterBackend.h"

namespace NX3::Host {

/// No game service on this platform: the player is never signed in, every
/// request fails and screens are only logged.
class SignedOutGameCenterBackend : public GameCenterBackend {
public:
    /// Answers "signed out" after the next frame, as the platform answers
    /// later, so a delegate set right after the client was made hears it.
    void setAuthenticateHandler(AuthenticateHandler handler) override;
    bool isAuthenticated() override { return false; }
    std::string playerId() override { return {}; }
    void loadAchievements(LoadAchievementsHandler handler) override;
    void loadAchievementDescriptions(LoadDescriptionsHandler handler) override;
    void reportAchievements(const std::vector<GameCenterAchievementRecord>& achievements,
        ResultHandler handler) override;
    void reportScore(int64_t score, const std::string& category, ResultHandler handler) override;
    void resetAchievements(ResultHandler handler) override;
    void presentScreen(GameCenterScreen screen) override;

private:
    Subscription m_answerAfterFrame;
};

} // namespace NX3::Host
