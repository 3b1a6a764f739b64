#pragma once

#include "nxkit/core/EventBus.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>

namespace mok2::visuals {

namespace events {
/// Posted on the element's own bus when it comes into view.
struct BecameVisible {};
} // namespace events

/// An invisible element that announces when its rectangle comes into the
/// visible screen area: once, until it leaves the area, is restarted, or goes
/// without an update for longer than its period (a screen that was away).
class AppearanceElement : public BaseElement {
public:
    static constexpr int32_t DEFAULT_PERIOD_MS = 500;

    /// Autoreleased, with its own bus.
    static AppearanceElement* create();
    const char* className() const override { return "AppearanceElement"; }
    void update(float delta) override;
    /// Tests the drawn rectangle against the screen; draws nothing itself.
    void draw() override;

    /// Milliseconds without an update after which the element announces again.
    void setPeriod(int32_t milliseconds) { m_period = milliseconds; }
    /// The next time it is in view it announces again.
    void restart() { m_announced = false; }
    NX3::EventBus& getEventBus() { return m_bus; }
    bool hasAnnounced() const { return m_announced; }

    /// Milliseconds of a steady clock; tests replace it.
    static std::function<int64_t()> clock;

private:
    /// Whether the rectangle drawn under the current transform meets the screen.
    bool isOnScreen() const;

    NX3::EventBus m_bus;
    int32_t m_period = DEFAULT_PERIOD_MS;
    int64_t m_lastUpdate = -1;
    bool m_announced = false;
};

} // namespace mok2::visuals
