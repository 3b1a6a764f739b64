#pragma once

#include <string>

/// A named, persistent pasteboard another application of the maker can read.
/// On the desktop each is a file "pasteboard/<name>" in the application's data folder.
namespace NamedPasteboard {

/// False (and logged) for a name that is not a plain file name or when the file cannot be written.
bool setString(const std::string& name, const std::string& text);
/// Empty when the pasteboard does not exist.
std::string getString(const std::string& name);
/// Whether a pasteboard of the name exists (a name that is not a plain file name never does).
bool exists(const std::string& name);

} // namespace NamedPasteboard
