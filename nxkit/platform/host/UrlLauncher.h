#pragma once

#include <functional>
#include <string>

namespace NX3::Host {

/// Hands an address to the desktop's browser. Only http and https addresses are
/// opened, through "xdg-open" started directly (no shell sees the address), and
/// only when a desktop display is there; anything else is logged and answers false.
bool openUrl(const std::string& url);

/// Replaces what opens an accepted address (the xdg-open launch); empty restores it.
/// Tests put a recorder here so no browser starts.
void setUrlOpener(std::function<bool(const std::string& url)> opener);

/// The scheme check on its own: "http://" or "https://" (any case) followed by a host,
/// and no control characters or spaces anywhere.
bool isWebUrl(const std::string& url);

} // namespace NX3::Host
