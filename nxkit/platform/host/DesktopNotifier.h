#pragma once

#include <string>

namespace NX3::Host {

/// The name the desktop shows a notification under; the program's title.
void setDesktopNotificationAppName(const std::string& name);

/// Shows the text as a notification through the freedesktop notification service on the session bus
/// (DBUS_SESSION_BUS_ADDRESS), waiting at most a second for its answer. False when it was not shown: no bus, no
/// service, or text that is no valid UTF-8. A run without a bus logs that once and carries on.
bool showDesktopNotification(const std::string& text);

} // namespace NX3::Host
