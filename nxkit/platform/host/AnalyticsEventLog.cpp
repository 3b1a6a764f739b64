#include "nxkit/platform/host/AnalyticsEventLog.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <json/reader.h>
#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace NX3::Host {

namespace {

int64_t lastSequenceIn(const std::string& path)
{
    std::string text;
    if (!readWholeFile(path, text))
        return 0;
    const std::vector<Json::Value> records = AnalyticsEventLog::parseLines(text);
    return records.empty() ? 0 : records.back()["seq"].asInt64();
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
    sequence = lastSequenceIn(currentPath);
    if (sequence == 0)
        sequence = lastSequenceIn(previousPath);
}

AnalyticsEventLog::~AnalyticsEventLog()
{
    if (file)
        std::fclose(file);
}

bool AnalyticsEventLog::open()
{
    std::error_code error;
    std::filesystem::create_directories(def.folder, error);
    file = std::fopen(currentPath.c_str(), "ab");
    if (!file) {
        log(LogLevel::Error, LogTags::Analytics, "Cannot open analytics log %1", currentPath);
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    fileBytes = std::ftell(file);
    // a line cut by a crash must not swallow the next one
    if (fileBytes > 0 && !endsWithNewline(currentPath)) {
        std::fputc('\n', file);
        ++fileBytes;
    }
    return true;
}

void AnalyticsEventLog::rollOver()
{
    std::fclose(file);
    file = nullptr;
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
    if (!file && !open())
        return false;
    if (fileBytes > 0 && fileBytes + int64_t(line.size()) > def.maxFileBytes) {
        rollOver();
        if (!open())
            return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fflush(file) == 0;
    fileBytes += int64_t(line.size());
    if (!written)
        log(LogLevel::Error, LogTags::Analytics, "Cannot write analytics log %1", currentPath);
    return written;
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
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    // a comment kept with a record is written back without the line end that closed it, and
    // swallows the rest of the record: comments are dropped, and text after the record refused
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Json::Value record;
        std::string errors;
        // a bad line is skipped, never fatal
        const bool parsed = readJsonText(builder, text.substr(start, end - start), record, errors);
        if (parsed && record.isObject() && record["seq"].isInt64())
            records.push_back(std::move(record));
        start = end + 1;
    }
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
