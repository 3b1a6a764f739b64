#pragma once

#include "nxkit/core/Clock.h"
#include "nxkit/core/HasSubscriptions.h"
#include "nxkit/core/ISessionWatcher.h"
#include "nxkit/core/StorageKey.h"

#include <cstdint>
#include <memory>

namespace NX3 {

class Services;

/// Divides the application's use into numbered sessions: one starts at launch and
/// at a return to the foreground after a suspension of at least `timeout` seconds;
/// it ends at termination, before such a late return starts the next, and at the
/// next launch when a run never ended its own. Posts `Events::SessionStarted` and
/// `Events::SessionFinished`. Its values live in the key-value storage and are
/// saved at every change. Main thread only.
class SessionWatcher : public ISessionWatcher, public HasSubscriptions<SessionWatcher> {
public:
    /// The key-value storage and the event bus must be registered already.
    explicit SessionWatcher(const std::shared_ptr<Services>& services, SystemClock clock = systemSeconds);

    int64_t getSessionNumber() override;
    void setSessionNumber(int64_t number) override;

    void startSession();
    void finishSession();

private:
    void onLaunch();
    void onResume();
    void onSuspend();
    bool suspendedLongEnough();
    /// Whole seconds since the Unix epoch.
    int64_t now() const;
    int64_t read(const StorageKey& key) const;
    void write(const StorageKey& key, int64_t value);
    void save();
    template <typename E>
    void post(const E& event);

    // weak: the locator owns this watcher
    std::weak_ptr<Services> m_services;
    int64_t m_timeout = 300;
    StorageKey m_sessionCounter;
    StorageKey m_suspendTime;
    StorageKey m_sessionStartTime;
    SystemClock m_clock;
};

} // namespace NX3
