#pragma once

#include "nxkit/core/StringFormatter.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace NX3 {

/// Message levels, compared numerically; written T, D, I, W, E in a line.
enum class LogLevel : int {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
};

/// Receives every message the log lets through, under the log's mutex:
/// an observer must not log, add or remove observers from onMessage.
class ILogMessagesObserver {
public:
    virtual ~ILogMessagesObserver() = default;
    virtual void onMessage(LogLevel level, const std::string& tag, const std::string& message) = 0;
};

/// The process-wide log: filters by level and hands each message to the main
/// observer (the system log) and then to the further observers in order.
class Log {
public:
    /// Created on first use, never destroyed.
    static Log& instance();

    void write(LogLevel level, const std::string& tag, const std::string& message);

    /// Appends without a duplicate check; the observer must remove itself before it dies.
    void addObserver(ILogMessagesObserver* observer);

    /// Clears the main observer if it is this one and drops every further occurrence.
    void removeObserver(ILogMessagesObserver* observer);

    /// "[L] " + tag padded/cut to the tag width + "| " + message (+ "\n").
    static std::string formatLine(LogLevel level, const std::string& tag, const std::string& message, bool newline);

private:
    Log();

    std::mutex m_mutex;
    ILogMessagesObserver* m_mainObserver = nullptr;
    std::vector<ILogMessagesObserver*> m_observers;
    int8_t m_minLevel = 0;
    int32_t m_tagWidth = 12;
    bool m_padTag = true;
    bool m_cutTag = true;
};

/// Formats with the positional formatter ("%1".."%9", "%{n}") and writes to the log.
template <typename... Args>
void log(LogLevel level, const std::string& tag, const std::string& format, const Args&... args)
{
    StringFormatter<char> formatter;
    Log::instance().write(level, tag, formatter.format(format, args...));
}

/// Shared component tags; any other string is a valid tag as well.
namespace LogTags {
inline constexpr char Achievements[] = "Achievements";
inline constexpr char Ads[] = "Ads";
inline constexpr char Animation[] = "Animation";
inline constexpr char Analytics[] = "Analytics";
inline constexpr char Asserts[] = "Asserts";
inline constexpr char AtlasReader[] = "AtlasReader";
inline constexpr char AtlasPacker[] = "AtlasPacker";
inline constexpr char Autotest[] = "Autotest";
inline constexpr char Billing[] = "Billing";
inline constexpr char Debug[] = "Debug";
inline constexpr char DeviceInfo[] = "DeviceInfo";
inline constexpr char HockeyApp[] = "HockeyApp";
inline constexpr char Image[] = "Image";
inline constexpr char Input[] = "Input";
inline constexpr char IO[] = "I/O";
inline constexpr char JNI[] = "JNI";
inline constexpr char Lifecycle[] = "Lifecycle";
inline constexpr char Localization[] = "Localization";
inline constexpr char Network[] = "Network";
inline constexpr char Notifications[] = "Notifications";
inline constexpr char Performance[] = "Performance";
inline constexpr char Physics[] = "Physics";
inline constexpr char Preferences[] = "Preferences";
inline constexpr char Renderer[] = "Renderer";
inline constexpr char ResourceMgr[] = "ResourceMgr";
inline constexpr char Scene[] = "Scene";
inline constexpr char Script[] = "Script";
inline constexpr char Social[] = "Social";
inline constexpr char Sound[] = "Sound";
inline constexpr char StringHelpers[] = "StringHelpers";
inline constexpr char Text[] = "Text";
inline constexpr char Threads[] = "Threads";
inline constexpr char IdMapping[] = "IdMapping";
inline constexpr char NativeSharing[] = "NativeSharing";
inline constexpr char Memory[] = "Memory";
inline constexpr char Location[] = "Location";
} // namespace LogTags

} // namespace NX3
