#pragma once

#include "nxkit/core/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Records every message while it is alive; adds and removes itself.
// lines() and contains() may be read while other threads log; `messages`
// only once they are done.
class RecordingLogObserver : public NX3::ILogMessagesObserver {
public:
    struct Message {
        NX3::LogLevel level;
        std::string tag;
        std::string message;
    };

    RecordingLogObserver() { NX3::Log::instance().addObserver(this); }
    ~RecordingLogObserver() override { NX3::Log::instance().removeObserver(this); }
    RecordingLogObserver(const RecordingLogObserver&) = delete;
    RecordingLogObserver& operator=(const RecordingLogObserver&) = delete;

    void onMessage(NX3::LogLevel level, const std::string& tag, const std::string& message) override
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        messages.push_back({level, tag, message});
    }

    /// Each message as the log lays it out, without the newline.
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        std::vector<std::string> lines;
        for (const Message& m : messages)
            lines.push_back(NX3::Log::formatLine(m.level, m.tag, m.message, false));
        return lines;
    }

    /// True when some line holds the text.
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines()) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    /// The warnings and errors, one line each with its newline; empty when there were none.
    std::string faults() const
    {
        std::lock_guard<std::mutex> lock(*m_mutex);
        std::string text;
        for (const Message& m : messages) {
            if (m.level >= NX3::LogLevel::Warning)
                text += NX3::Log::formatLine(m.level, m.tag, m.message, false) + "\n";
        }
        return text;
    }

    /// The lines that hold the text.
    size_t count(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<Message> messages;

private:
    // On the heap: the thread checker forgets a mutex when its memory is freed, but one on the stack lives on
    // for it after its frame, and a later test's stack object at the same address would inherit its lock order.
    std::unique_ptr<std::mutex> m_mutex = std::make_unique<std::mutex>();
};
