#pragma once

#include <string>

namespace NX3::FileSystemHelpers {

/// Joins two parts with exactly one "/" at the seam; slashes elsewhere stay.
std::string appendPath(const std::string& base, const std::string& part);

/// True when the path names any kind of entry.
bool fileExists(const std::string& path);

bool isDirectory(const std::string& path);

/// Makes every missing folder above the last component of the path; true when
/// the parent folder exists at the end.
bool createParentDirectories(const std::string& path);

/// False, with a log line, for a relative path that starts with "/" or has a
/// ".." component: such a path names something outside its root folder.
bool isSafeRelativePath(const std::string& path);

/// The system's text for an error number, safe to call from any thread.
std::string errorText(int errorNumber);

} // namespace NX3::FileSystemHelpers
