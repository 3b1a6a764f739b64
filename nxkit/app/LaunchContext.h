#pragma once

#include <cstdint>
#include <string>

namespace NX {

class ApplicationFacade;

/// How the process was opened, from the host program's flags; the
/// launchOptions of NX3::Events::ApplicationDidLaunchWithOptions points to a copy.
struct LaunchOptions {
    int32_t notificationId = 0; ///< of the local notification that opened the process
    std::string customData;     ///< of the remote notification that opened the process
    std::string shortcutType;   ///< the home-screen shortcut chosen to open the process
    std::string openUrl;        ///< the URL the process was asked to open
};

namespace iOS {

/// Process-wide holder of the launch options, which platform services read later.
class LaunchContext {
public:
    static LaunchContext& instance();

    void setLaunchOptions(const LaunchOptions& options) { m_options = options; }
    const LaunchOptions& getLaunchOptions() const { return m_options; }
    /// The custom data of the remote notification that opened the process, or "".
    const std::string& getRemoteNotificationCustomData() const { return m_options.customData; }

    /// The last step of launching, after the application's init: posts
    /// ApplicationDidLaunchWithOptions, performs the shortcut through the facade
    /// and posts ApplicationDidOpenUrl when a URL was given.
    void finishLaunching(ApplicationFacade* facade) const;

private:
    LaunchOptions m_options;
};

} // namespace iOS
} // namespace NX
