#pragma once

#include "nxkit/platform/host/NativeAlerts.h"

#include <map>

// Alerts that stay up until the test answers them.
class FakeAlerts : public NX3::Host::INativeAlerts {
public:
    int64_t show(const NX3::Host::NativeAlert& alert, NX3::Host::NativeAlertAnswered answered) override
    {
        const int64_t handle = next++;
        shown[handle] = {alert, std::move(answered)};
        last = handle;
        return handle;
    }
    void close(int64_t handle) override { shown.erase(handle); }

    /// Presses a button of the alert (the last one shown by default).
    void press(int32_t button, const std::string& text = "", int64_t handle = 0)
    {
        const auto entry = shown.find(handle ? handle : last);
        if (entry == shown.end())
            return;
        NX3::Host::NativeAlertAnswered answered = std::move(entry->second.answered);
        shown.erase(entry);
        answered({button, text});
    }

    const NX3::Host::NativeAlert& lastAlert() { return shown.at(last).alert; }

    struct Shown {
        NX3::Host::NativeAlert alert;
        NX3::Host::NativeAlertAnswered answered;
    };
    std::map<int64_t, Shown> shown;
    int64_t last = 0;

private:
    int64_t next = 1;
};
