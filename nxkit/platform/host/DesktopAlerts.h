#pragma once

#include "nxkit/core/Subscription.h"
#include "nxkit/platform/host/NativeAlerts.h"

#include <list>
#include <optional>

namespace NX3::Host {

/// Alerts on the desktop. With a display, button alerts are SDL message boxes and
/// text input, which SDL has not, a small dialog of ours (`TextInputDialog`); both
/// are modal: the answer is ready when the window closes. Headless, alerts wait for the script's answers
/// (`scriptedAnswers`), oldest alert first. Answers go out after a frame.
class DesktopAlerts : public INativeAlerts {
public:
    explicit DesktopAlerts(bool display);

    int64_t show(const NativeAlert& alert, NativeAlertAnswered answered) override;
    void close(int64_t handle) override;

    /// Answers what can be answered after the frame of that index; the frame event calls it.
    void deliver(int32_t frame);

private:
    struct Pending {
        int64_t handle = 0;
        NativeAlertAnswered answered;
        std::optional<NativeAlertAnswer> answer;
    };

    NativeAlertAnswer runMessageBox(const NativeAlert& alert);

    bool m_display = false;
    int64_t m_nextHandle = 1;
    int32_t m_frames = 0;
    std::list<Pending> m_pending;
    Subscription m_frameEnd;
};

} // namespace NX3::Host
