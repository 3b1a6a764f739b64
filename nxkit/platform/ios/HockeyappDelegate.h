#pragma once

#include <string>

/// What the crash reporter asks when it prepares a report: the user id and the
/// log a crashed run left behind. On this platform nothing is sent; the crash
/// log stays in the caches folder for whoever looks.
class HockeyappDelegate {
public:
    std::string userIDForHockeyManager() const { return userId; }
    /// The crash log file's text; empty (no log) when the file is missing or empty.
    std::string applicationLogForCrashManager() const;

    std::string userId;
};
