#include "nxkit/platform/host/AnalyticsEventLog.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace NX3::Host {

namespace {

Json::CharReaderBuilder recordReader()
{
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    // a comment kept with a record is written back without the line end that closed it, and
    // swallows the rest of the record: comments are dropped, and text after the record refused
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    return builder;
}

/// Calls keep(line, record) for every line of the text that is a record and returns how
/// many other lines, empty ones aside, there were.
template <typename Keep>
int forEachRecord(const std::string& text, Keep keep)
{
    const Json::CharReaderBuilder builder = recordReader();
    int others = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        Json::Value record;
        std::string errors;
        // a bad line is skipped, never fatal
        const bool parsed = readJsonText(builder, line, record, errors);
        if (parsed && record.isObject() && record["seq"].isInt64())
            keep(line, std::move(record));
        else if (!line.empty())
            ++others;
        start = end + 1;
    }
    return others;
}

/// Leaves only whole records, each ending its line, in the log file at path and
/// returns the highest number among them.
int64_t keepWholeRecords(const std::string& path)
{
    std::string text;
    if (!readWholeFile(path, text))
        return 0;
    std::string kept;
    int64_t highest = 0;
    const int dropped = forEachRecord(text, [&](const std::string& line, Json::Value&& record) {
        kept += line + "\n";
        highest = std::max(highest, record["seq"].asInt64());
    });
    if (dropped == 0 && (text.empty() || text.back() == '\n'))
        return highest;
    if (dropped > 0)
        log(LogLevel::Warning, LogTags::Analytics, "Dropped %1 cut or broken line(s) of analytics log %2", dropped, path);
    // a line cut at the end goes by truncation, which needs no free space
    std::error_code error;
    if (text.compare(0, kept.size(), kept) == 0)
        std::filesystem::resize_file(path, kept.size(), error);
    else if (!writeFileAtomically(path, kept))
        error = std::make_error_code(std::errc::io_error);
    if (error)
        log(LogLevel::Error, LogTags::Analytics, "Cannot rewrite analytics log %1: %2", path, error.message());
    return highest;
}

bool endsWithNewline(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    file.seekg(-1, std::ios::end);
    return file.get() == '\n';
}

std::string safeStem(const std::string& stem)
{
    std::string safe = stem;
    for (char& c : safe) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed)
            c = '_';
    }
    return safe;
}

} // namespace

AnalyticsEventLog::AnalyticsEventLog(Def definition)
    : def(std::move(definition))
    , currentPath(filePath(def.folder, def.stem))
    , previousPath(oldFilePath(def.folder, def.stem))
{
    const int64_t previousHighest = keepWholeRecords(previousPath);
    sequence = std::max(previousHighest, keepWholeRecords(currentPath));
}

AnalyticsEventLog::~AnalyticsEventLog()
{
    closeFile();
}

bool AnalyticsEventLog::open()
{
    std::error_code error;
    std::filesystem::create_directories(def.folder, error);
    // a line cut by a failed write that could not be taken back goes before the next record
    if (!endsWithNewline(currentPath))
        keepWholeRecords(currentPath);
    descriptor = ::open(currentPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        log(LogLevel::Error, LogTags::Analytics, "Cannot open analytics log %1", currentPath);
        return false;
    }
    fileBytes = ::lseek(descriptor, 0, SEEK_END);
    return true;
}

void AnalyticsEventLog::closeFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

void AnalyticsEventLog::rollOver()
{
    closeFile();
    std::error_code error;
    std::filesystem::rename(currentPath, previousPath, error);
    if (error)
        log(LogLevel::Error, LogTags::Analytics, "Cannot roll over analytics log %1: %2", currentPath, error.message());
}

bool AnalyticsEventLog::append(Json::Value record)
{
    record["seq"] = Json::Int64(++sequence);
    record["time"] = def.now();
    const std::string line = formatLine(record) + "\n";
    if (descriptor < 0 && !open())
        return false;
    if (fileBytes > 0 && fileBytes + int64_t(line.size()) > def.maxFileBytes) {
        rollOver();
        if (!open())
            return false;
    }
    if (writeAllBytes(descriptor, line)) {
        fileBytes += int64_t(line.size());
        return true;
    }
    log(LogLevel::Error, LogTags::Analytics, "Cannot write analytics log %1", currentPath);
    // a full disk may have taken part of the line: the file goes back to its whole records
    if (::ftruncate(descriptor, fileBytes) != 0)
        closeFile();
    return false;
}

std::string AnalyticsEventLog::formatLine(const Json::Value& record)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, record);
}

std::vector<Json::Value> AnalyticsEventLog::parseLines(const std::string& text)
{
    std::vector<Json::Value> records;
    forEachRecord(text, [&records](const std::string&, Json::Value&& record) { records.push_back(std::move(record)); });
    return records;
}

std::vector<Json::Value> AnalyticsEventLog::readAll() const
{
    return readAll(def.folder, def.stem);
}

std::vector<Json::Value> AnalyticsEventLog::readAll(const std::string& folder, const std::string& stem)
{
    std::string oldText;
    std::string currentText;
    readWholeFile(oldFilePath(folder, stem), oldText);
    readWholeFile(filePath(folder, stem), currentText);
    std::vector<Json::Value> records = parseLines(oldText);
    for (Json::Value& record : parseLines(currentText))
        records.push_back(std::move(record));
    return records;
}

std::string AnalyticsEventLog::filePath(const std::string& folder, const std::string& stem)
{
    return folder + "/" + stem + ".jsonl";
}

std::string AnalyticsEventLog::oldFilePath(const std::string& folder, const std::string& stem)
{
    return folder + "/" + stem + ".old.jsonl";
}

namespace {

std::map<std::string, std::unique_ptr<AnalyticsEventLog>>& openLogs()
{
    static std::map<std::string, std::unique_ptr<AnalyticsEventLog>> logs;
    return logs;
}

} // namespace

AnalyticsEventLog& analyticsEventLog(const std::string& stem)
{
    auto& logs = openLogs();
    const std::string folder = applicationDataFolder() + "/analytics";
    const std::string safe = safeStem(stem);
    std::unique_ptr<AnalyticsEventLog>& found = logs[folder + "/" + safe];
    if (!found)
        found = std::make_unique<AnalyticsEventLog>(AnalyticsEventLog::Def{folder, safe});
    return *found;
}

void closeAnalyticsEventLogs()
{
    openLogs().clear();
}

} // namespace NX3::Host
