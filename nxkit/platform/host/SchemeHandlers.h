#pragma once

#include <string>
#include <vector>

namespace NX3::Host {

/// The folders that hold desktop entries: "applications" under $XDG_DATA_HOME (or
/// ~/.local/share), then under each folder of $XDG_DATA_DIRS (or /usr/local/share and /usr/share).
std::vector<std::string> desktopEntryFolders();

/// Whether a desktop entry in one of the folders declares itself the handler of
/// "scheme://" links ("x-scheme-handler/<scheme>" among its MimeType values). Only
/// files are read; a scheme that is not 1 to 64 of a-z, 0-9, '+', '-', '.' is never handled.
bool isSchemeHandled(const std::string& scheme, const std::vector<std::string>& folders);

} // namespace NX3::Host
