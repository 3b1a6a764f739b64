#pragma once

#include "nxkit/core/Clock.h"

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace NX3::Host {

/// One analytics client instance's local record: a JSON object per line, each
/// with the instance's next sequence number ("seq") and the time ("time").
/// The file rolls over into one old file ("<stem>.old.jsonl") before it would
/// pass the size limit. A line is written whole or not at all, so every line of
/// the files reads as JSON; opening drops, with a log line, the lines that are
/// not records (a line cut by a crash or by an older build). Sequence numbers
/// go on across restarts from the highest of both files. Main thread only.
class AnalyticsEventLog {
public:
    struct Def {
        std::string folder;
        /// File name without ".jsonl".
        std::string stem;
        int64_t maxFileBytes = 4 * 1024 * 1024;
        SystemClock now = systemSeconds;
    };

    explicit AnalyticsEventLog(Def def);
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    /// Writes `record` with the next number and the time; false when the file
    /// cannot be written, and then the file is as it was (the number is used up
    /// all the same).
    bool append(Json::Value record);

    /// The number of the last line written, 0 before the first.
    int64_t lastSequence() const { return sequence; }
    const std::string& folder() const { return def.folder; }
    const std::string& stem() const { return def.stem; }
    const std::string& path() const { return currentPath; }
    const std::string& oldPath() const { return previousPath; }

    /// A record as one line of compact JSON, without the newline.
    static std::string formatLine(const Json::Value& record);
    /// The records of a log file's text, in order; lines that are not a JSON
    /// object with a whole-number "seq" are skipped.
    static std::vector<Json::Value> parseLines(const std::string& text);
    /// The records of the old file followed by the current one.
    std::vector<Json::Value> readAll() const;
    /// The same for the log of that folder and stem, open or not.
    static std::vector<Json::Value> readAll(const std::string& folder, const std::string& stem);
    /// The current and the old file of a log.
    static std::string filePath(const std::string& folder, const std::string& stem);
    static std::string oldFilePath(const std::string& folder, const std::string& stem);

private:
    bool open();
    void closeFile();
    void rollOver();

    Def def;
    std::string currentPath;
    std::string previousPath;
    int descriptor = -1;
    int64_t fileBytes = 0;
    int64_t sequence = 0;
};

/// The log of that stem under the data folder's "analytics/", opened on first
/// use and kept for the process; a changed data folder gives a new log.
/// A stem keeps only letters, digits, '-' and '_', so a name cannot leave the folder.
AnalyticsEventLog& analyticsEventLog(const std::string& stem);
/// Closes the logs `analyticsEventLog` keeps; the next use opens them again and reads their numbers from
/// the files, so a log whose folder was removed writes a new file instead of an unlinked one.
void closeAnalyticsEventLogs();

} // namespace NX3::Host
