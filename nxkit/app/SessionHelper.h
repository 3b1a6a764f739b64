#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Events {

/// A play session begins: at launch, and on a return after 300 s or more away.
struct SessionStart {
    int32_t sessionNumber = 0; ///< 1 for the first session ever
    int64_t timeOffline = 0; ///< seconds since the last suspension; 0 when none was stored
    int32_t pushType = 0; ///< 0 normal, 1 local notification, 2 remote notification
    int32_t pushId = 0;
    std::string customData;
};

/// The session before the one that starts has ended.
struct SessionFinish {
    int32_t sessionNumber = 0;
    int64_t sessionTime = 0; ///< stored suspension time minus stored start time, seconds
};

} // namespace Events

namespace NX {

/// The process-wide session bookkeeping; one is installed by the application's init.
class SessionHelper {
public:
    virtual ~SessionHelper() = default;

    /// Stores the helper, deleting the one it replaces.
    static void setInstance(std::unique_ptr<SessionHelper> helper);
    static SessionHelper* getInstance();
};

/// How the application was opened, as the platform layer knows it.
struct LaunchPush {
    int32_t pushType = 0;
    int32_t pushId = 0;
    std::string customData; ///< of the remote notification that launched the process
};

/// Numbers the play sessions in the preferences and posts `Events::SessionStart`
/// and `Events::SessionFinish`.
class iOSSessionHelper : public SessionHelper {
public:
    /// `now` reads whole wall-clock seconds; tests drive it.
    explicit iOSSessionHelper(NX3::SystemClock now = NX3::systemSeconds);

    /// 0 without a preferences object.
    static int32_t getSessionNumber();
    static bool isFirstSession() { return getSessionNumber() == 1; }
    /// Where the platform layer leaves the launch's notification facts.
    static LaunchPush& launchPush();

    void startSession();
    void postSessionStart(int32_t pushType, int32_t pushId, const std::string& customData);
    void postSessionFinish();

private:
    void onWillSuspend();
    void onDidResume();
    int64_t nowSeconds() const;

    NX3::Subscription launched;
    NX3::Subscription suspended;
    NX3::Subscription resumed;
    bool sessionActive = false;
    NX3::SystemClock now;
};

} // namespace NX
