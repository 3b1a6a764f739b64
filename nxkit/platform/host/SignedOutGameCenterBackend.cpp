/*
 * Stands where a game service would be and answers its callers without one. Load, report and reset
 * requests call their handler before they return, with nothing loaded, while the sign-in answer
 * waits for a frame event. A null handler is accepted throughout and simply gets no answer.
 */
#include "nxkit/platform/host/SignedOutGameCenterBackend.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"

namespace NX3::Host {

void SignedOutGameCenterBackend::setAuthenticateHandler(AuthenticateHandler handler)
{
    if (!handler)
        return;
    // The callback unsubscribes before it answers, so the handler hears once and not after every
    // frame.
    m_answerAfterFrame = getEventBus()->subscribeVoid<Events::ApplicationDidRunFrame>([this, handler](const auto&) {
        m_answerAfterFrame.unsubscribe();
        log(LogLevel::Info, LogTags::Achievements, "No game service on this platform; the player stays signed out");
        handler(false);
    });
}

void SignedOutGameCenterBackend::loadAchievements(LoadAchievementsHandler handler)
{
    // The handler runs inside this call, so the caller must be ready for the answer before the
    // call returns.
    if (handler)
        handler(true, {});
}

void SignedOutGameCenterBackend::loadAchievementDescriptions(LoadDescriptionsHandler handler)
{
    if (handler)
        handler({});
}

void SignedOutGameCenterBackend::reportAchievements(const std::vector<GameCenterAchievementRecord>&,
    ResultHandler handler)
{
    if (handler)
        handler(true);
}

void SignedOutGameCenterBackend::reportScore(int64_t, const std::string&, ResultHandler handler)
{
    if (handler)
        handler(true);
}

void SignedOutGameCenterBackend::resetAchievements(ResultHandler handler)
{
    if (handler)
        handler(true);
}

void SignedOutGameCenterBackend::presentScreen(GameCenterScreen screen)
{
    log(LogLevel::Info, LogTags::Achievements, "No game service screen %1 on this platform", static_cast<int>(screen));
}

} // namespace NX3::Host
