#include "nxkit/core/Log.h"

#include "nxkit/core/IosLogMessagesObserver.h"
#include "nxkit/core/LogText.h"
#include "nxkit/core/Utf8.h"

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

void appendHexEscapes(const std::string& text, size_t from, size_t to, std::string& out)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (size_t i = from; i < to; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
}

bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Outside text can be any size; the line keeps its head and says how much went.
std::string cutMessage(const std::string& message)
{
    if (message.size() <= kMaxLogMessageBytes)
        return message;
    size_t cut = kMaxLogMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80)
        --cut;
    return message.substr(0, cut) + " [" + std::to_string(message.size() - cut) + " bytes cut]";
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
    if (static_cast<int>(level) < m_minLevel)
        return;
    // escaped here, once, so no caller can hand an observer a second line or a terminal command
    const std::string shownTag = escapeLogText(tag);
    const std::string shownMessage = escapeLogText(cutMessage(message));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mainObserver)
        m_mainObserver->onMessage(level, shownTag, shownMessage);
    for (ILogMessagesObserver* observer : m_observers)
        observer->onMessage(level, shownTag, shownMessage);
}

std::string escapeLogText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        char32_t codePoint = 0;
        const NX::Utf8Sequence sequence = NX::readUtf8Sequence(text.data(), text.size(), pos, codePoint);
        // a broken sequence stops before the byte that broke it, which is read afresh
        if (sequence == NX::Utf8Sequence::Valid && !isControl(codePoint))
            out.append(text, start, pos - start);
        else
            appendHexEscapes(text, start, pos, out);
    }
    return out;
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
