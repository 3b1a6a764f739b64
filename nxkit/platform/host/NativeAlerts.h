#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NX3::Host {

/// One system alert: a message with buttons, or a one-line text input.
struct NativeAlert {
    std::string title;
    std::string message;
    /// Button titles by index.
    std::vector<std::string> buttons;
    /// Index of the cancel button; -1 for none.
    int32_t cancelButton = -1;
    bool textInput = false;
    /// Placeholder of the text field.
    std::string hint;
};

struct NativeAlertAnswer {
    /// Index of the pressed button.
    int32_t button = -1;
    /// What the text field held, for a text-input alert.
    std::string text;
};

using NativeAlertAnswered = std::function<void(const NativeAlertAnswer& answer)>;

/// Where alerts appear. Answers always come later than `show`, on the main thread.
class INativeAlerts {
public:
    virtual ~INativeAlerts() = default;
    /// Returns a handle for `close`.
    virtual int64_t show(const NativeAlert& alert, NativeAlertAnswered answered) = 0;
    /// Takes the alert away without an answer; nothing for an unknown handle.
    virtual void close(int64_t handle) = 0;
};

/// The alerts in use: the desktop's unless a replacement is set.
INativeAlerts& nativeAlerts();
/// Tests put a fake here; null restores the desktop's.
void setNativeAlerts(std::shared_ptr<INativeAlerts> alerts);

} // namespace NX3::Host
