#pragma once

#include "nxkit/core/Log.h"
#include "nxkit/platform/ios/SeqlockText.h"

#include <semaphore.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace NX3 {

/// Written after the last line of a crash log; no line break follows it.
inline constexpr char kHockeyAppEndOfLog[] = "-- end of log --";

/// Keeps the last lines of the log in memory and, when the crash handler wakes
/// it, writes them to the crash log file from a thread of its own, so the signal
/// handler itself only stores a flag and posts a semaphore. The lines and the file
/// path live in a ring allocated up front that the writer reads without any lock:
/// the crashed thread may hold the logger's or the log's lock, or the allocator's.
class HockeyAppLogger : private ILogMessagesObserver {
public:
    static constexpr int32_t kDefaultMaxLines = 70;
    /// A longer line is cut and ends with a line break.
    static constexpr size_t kMaxLineBytes = 1024;
    /// A longer crash log path is refused (logged): nothing would be written.
    static constexpr size_t kMaxPathBytes = 4096;

    /// The process's logger: made by a static initialiser, so it collects from the start.
    static HockeyAppLogger& instance();

    /// Registers with the log and starts the writer; stays inert (no thread, not
    /// registered) when the semaphore cannot be made.
    explicit HockeyAppLogger(int32_t maxLines);
    ~HockeyAppLogger() override;
    HockeyAppLogger(const HockeyAppLogger&) = delete;
    HockeyAppLogger& operator=(const HockeyAppLogger&) = delete;

    /// One line, as the log would hand it over; also for messages that bypass the log.
    void addMessage(LogLevel level, const std::string& tag, const std::string& message);
    void setFilePath(const std::string& path);
    std::string getFilePath();
    /// The whole crash log file (the one a crashed run left); empty when there is none.
    std::string readLog();
    /// The kept lines, oldest first.
    std::list<std::string> copyLines();
    /// False when the semaphore could not be made: crashes write nothing.
    bool isActive() const { return m_writer.joinable(); }
    /// Whether the crash log has been handled since a crash was signalled.
    bool isWritten() const { return m_written.load(); }

    /// Signal-context entry point (context = the logger): wakes the writer and
    /// waits at most 3 seconds for it, without locking.
    static void crashHandler(void* context);

private:
    friend struct HockeyAppLoggerTestAccess;
    using Line = SeqlockText<kMaxLineBytes>;

    void onMessage(LogLevel level, const std::string& tag, const std::string& message) override;
    void writerMain();
    void writeFile();

    int32_t m_maxLines = 0;
    sem_t* m_semaphore = SEM_FAILED;
    std::thread m_writer;
    /// Serialises the writers of the ring and the path; the crash writer never takes it.
    std::mutex m_mutex;
    std::string m_filePath;
    SeqlockText<kMaxPathBytes> m_crashPath;
    /// m_maxLines slots; line n is in slot n % m_maxLines.
    std::unique_ptr<Line[]> m_ring;
    /// Lines ever added; published after their slot is stored.
    std::atomic<uint64_t> m_lineCount {0};
    std::atomic<bool> m_written {false};
    std::atomic<bool> m_crashed {false};
};

} // namespace NX3
