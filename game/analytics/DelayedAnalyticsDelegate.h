#pragma once

#include "game/analytics/AnalyticsEvent.h"
#include "nxkit/core/Clock.h"

#include <cstdint>

class ZDictionary;
class ZString;

namespace mok::delayedanalytics {

/// What the manager does with its queues. Other values hold when processing
/// and drop when adding.
enum class Decision : int32_t {
    FlushAll = 0,
    Send = 1, ///< one event per queue, at most once per send interval
    Hold = 2,
    DropAll = 3,
};

/// Decides when queued reports leave and sends them on.
class Delegate {
public:
    virtual ~Delegate() = default;
    virtual void send(ZString* name, ZDictionary* parameters);
    virtual void send(const NX3::AnalyticsEvent& event, NX3::AnalyticsCategory category);
    virtual Decision decide() = 0;
    /// What to send for a first-generation event leaving its queue.
    virtual ZDictionary* amendParameters(ZString* name, ZDictionary* parameters);
    /// Changes an event as it leaves its queue, so it carries what was learned while it waited.
    virtual void amendEvent(NX3::AnalyticsEvent& event);
    virtual bool flushOnDestruction() { return true; }
    /// Minimum gap between two throttled sends.
    virtual int32_t sendIntervalMs() { return 1100; }
    /// Period of the manager's timer.
    virtual int32_t updateIntervalMs() { return 120; }
    virtual int32_t startupTimeoutSeconds() { return 11; }
    virtual Decision sendDecision() { return Decision::Send; }
    virtual Decision holdDecision() { return Decision::Hold; }
    virtual bool shouldHold() = 0;
};

/// Lets `shouldHold` decide only until the start-up timeout has passed; sends after that.
class DelegateWithStartupTimeout : public Delegate {
public:
    explicit DelegateWithStartupTimeout(NX3::SteadyClock now = NX3::steadyNanoseconds);

    /// Strictly more than the timeout since construction; stays true once true.
    bool isStartupTimeoutElapsed();
    Decision decide() override;

protected:
    NX3::SteadyClock now;

private:
    bool startupTimeoutElapsed = false;
    int64_t createdAt = 0;
};

} // namespace mok::delayedanalytics
