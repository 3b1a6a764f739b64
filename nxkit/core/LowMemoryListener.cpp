/*
 * Turns SIGUSR1 or a direct call into a memory warning event on the bus and a log line. The
 * handler only raises a process-wide flag, which the frame subscription takes down and acts on, so
 * posting and logging run outside signal context. The bus must be registered before the listener
 * is constructed, or no frames are watched.
 */
#include "nxkit/core/LowMemoryListener.h"

#include <atomic>
#include <mutex>
#include <signal.h>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Log.h"

namespace NX3 {

namespace {

    // a lock-free atomic is all a signal handler may touch
    std::atomic<bool> signalPending { false };
    static_assert(std::atomic<bool>::is_always_lock_free);

    void onLowMemorySignal(int) { signalPending.store(true); }

    void installLowMemorySignal()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            struct sigaction action = {};
            action.sa_handler = onLowMemorySignal;
            sigemptyset(&action.sa_mask);
            // System calls that can be restarted resume after the handler instead of failing with
            // EINTR.
            action.sa_flags = SA_RESTART;
            if (sigaction(SIGUSR1, &action, nullptr) != 0)
                log(LogLevel::Error, LogTags::Memory, "Cannot install the SIGUSR1 low-memory handler");
        });
    }

} // namespace

LowMemoryListener::LowMemoryListener(std::shared_ptr<Services> services)
    : HasServices(std::move(services))
{
    installLowMemorySignal();
    if (const auto bus = this->services->get<EventBus>()) {
        frameSubscription = bus->subscribeVoid<Events::ApplicationWillRunFrame>(
            [this](const Events::ApplicationWillRunFrame&) {
                // Reads and clears the flag in one step, so a signal arriving during the handling
                // is kept for the next frame. Several signals between two frames give one warning.
                if (signalPending.exchange(false))
                    handleMemoryWarning();
            });
    }
}

void LowMemoryListener::handleMemoryWarning()
{
    const auto bus = services->get<EventBus>();
    if (!bus)
        return;
    bus->post(Events::MemoryWarning { 3 });
    log(LogLevel::Warning, LogTags::Memory, "Application did receive a memory warning notification.");
}

void initLowMemoryListener(const std::shared_ptr<Services>& services)
{
    services->set(std::make_shared<LowMemoryListener>(services));
}

void simulateMemoryWarning(const std::shared_ptr<Services>& services)
{
    if (const auto listener = services->get<LowMemoryListener>())
        listener->handleMemoryWarning();
}

} // namespace NX3
