#include "nxkit/core/Log.h"

#include "nxkit/core/IosLogMessagesObserver.h"

#include <algorithm>
#include <sstream>

namespace NX3 {

namespace {

// The system log is always on in this build.
constexpr bool kSystemLogEnabled = true;

ILogMessagesObserver* platformObserver()
{
    // lives for the whole process, like the log itself
    static IosLogMessagesObserver* const observer = new IosLogMessagesObserver();
    return observer;
}

const char* levelLetter(LogLevel level)
{
    switch (level) {
    case LogLevel::Trace: return "T";
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "";
}

} // namespace

Log::Log()
    : m_mainObserver(kSystemLogEnabled ? platformObserver() : nullptr)
{
}

Log& Log::instance()
{
    // never destroyed, so threads may still log while the process exits
    static Log* const log = new Log();
    return *log;
}

void Log::write(LogLevel level, const std::string& tag, const std::string& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (static_cast<int>(level) < m_minLevel)
        return;
    if (m_mainObserver)
        m_mainObserver->onMessage(level, tag, message);
    for (ILogMessagesObserver* observer : m_observers)
        observer->onMessage(level, tag, message);
}

void Log::addObserver(ILogMessagesObserver* observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.push_back(observer);
}

void Log::removeObserver(ILogMessagesObserver* observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mainObserver == observer)
        m_mainObserver = nullptr;
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

std::string Log::formatLine(LogLevel level, const std::string& tag, const std::string& message, bool newline)
{
    const Log& log = instance();
    std::ostringstream out;
    out << "[" << levelLetter(level) << "] ";
    std::string shownTag = tag;
    if (log.m_cutTag)
        shownTag = tag.substr(0, std::min<size_t>(static_cast<size_t>(log.m_tagWidth), tag.size()));
    if (log.m_padTag) {
        out.width(log.m_tagWidth);
        out.fill(' ');
    }
    out.setf(std::ios::left, std::ios::adjustfield);
    out << shownTag;
    out << "| ";
    out.width(0);
    out << message;
    if (newline)
        out << '\n' << std::flush;
    return out.str();
}

} // namespace NX3
