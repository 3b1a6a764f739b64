/*
 * Collects log lines in a fixed ring and has a waiting thread write them out when a crash is
 * signalled. Log messages arrive through addMessage under the mutex; crashHandler sets a flag,
 * posts the semaphore and polls until writeFile reports back. The writer reads the ring through
 * the line counter and the slots' own checked loads instead of the mutex. The same semaphore also
 * ends the thread at destruction, and the crash flag tells the two wake-ups apart.
 */
#include "nxkit/platform/ios/HockeyAppLogger.h"

#include "nxkit/platform/host/AtomicFileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

namespace NX3 {

namespace {

const char kHockeyAppLoggerTag[] = "Hockeyapp";
const char kNameCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kNameLength = 16;
constexpr int kNameAttempts = 4;
constexpr long kWaitStepNanoseconds = 10'000'000;
// 300 steps of 10,000,000 ns (10 ms) give the 3 second limit of crashHandler.
constexpr int kWaitSteps = 300;

// An unpredictable name, created exclusively and unlinked at once: no other
// process can open the semaphore and wake the writer, or hand us one of its own.
sem_t* openPrivateSemaphore()
{
    std::random_device seed;
    std::mt19937 engine(seed());
    // Bounds are inclusive: the array holds 62 characters plus the terminating null, so 63 - 2 =
    // 61 is the last character's index.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kNameCharacters)) - 2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = "/";
        for (int i = 0; i < kNameLength; ++i)
            name += kNameCharacters[pick(engine)];
        // The initial count of 0 makes the writer block until the first post. O_EXCL turns a name
        // already in use into EEXIST, which is worth another random name; other errors end the
        // attempts.
        sem_t* semaphore = sem_open(name.c_str(), O_CREAT | O_EXCL, 0600, 0);
        if (semaphore != SEM_FAILED) {
            sem_unlink(name.c_str());
            return semaphore;
        }
        if (errno != EEXIST)
            break;
    }
    return SEM_FAILED;
}

std::string localTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts {};
    localtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%F %T", &parts);
    return text;
}

bool writeAll(int fd, const char* bytes, size_t length)
{
    // A short write counts as failure, which makes writeFile stop and leave out the end marker.
    return write(fd, bytes, length) == static_cast<ssize_t>(length);
}

// Before main, so the first messages of the process are kept too.
const bool g_loggerStarted = (HockeyAppLogger::instance(), true);

} // namespace

HockeyAppLogger& HockeyAppLogger::instance()
{
    static HockeyAppLogger logger(kDefaultMaxLines);
    return logger;
}

HockeyAppLogger::HockeyAppLogger(int32_t maxLines)
    : m_maxLines(std::max(maxLines, 0))
    , m_ring(std::make_unique<Line[]>(static_cast<size_t>(m_maxLines)))
{
    m_semaphore = openPrivateSemaphore();
    if (m_semaphore == SEM_FAILED)
        return;
    // Started in the body rather than the initialiser list, because the thread reads atomics that
    // are declared, and so initialised, after m_writer.
    m_writer = std::thread([this] { writerMain(); });
    Log::instance().addObserver(this);
}

HockeyAppLogger::~HockeyAppLogger()
{
    if (m_semaphore == SEM_FAILED)
        return;
    Log::instance().removeObserver(this);
    // Posted with m_crashed unset, so the writer returns without touching the file. The join must
    // come before sem_close, as the thread may still be waiting on the semaphore.
    sem_post(m_semaphore);
    m_writer.join();
    sem_close(m_semaphore);
}

void HockeyAppLogger::onMessage(LogLevel level, const std::string& tag, const std::string& message)
{
    addMessage(level, tag, message);
}

void HockeyAppLogger::addMessage(LogLevel level, const std::string& tag, const std::string& message)
{
    // With no slots the modulo below would divide by zero.
    if (m_maxLines == 0)
        return;
    std::string line = localTimeStamp() + " " + Log::formatLine(level, tag, message, true);
    if (line.size() > kMaxLineBytes) {
        // Makes room for the line break within the limit: a 1500-byte line becomes 1023 bytes plus
        // '\n', 1024 in all.
        line.resize(kMaxLineBytes - 1);
        line += '\n';
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint64_t index = m_lineCount.load(std::memory_order_relaxed);
    m_ring[index % static_cast<uint64_t>(m_maxLines)].store(line.data(), line.size());
    m_lineCount.store(index + 1, std::memory_order_release);
}

void HockeyAppLogger::setFilePath(const std::string& path)
{
    const bool fits = path.size() < kMaxPathBytes;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_filePath = path;
        // Length 0 marks the path as unusable, and writeFile then opens no file. The strict limit
        // leaves at most 4095 bytes.
        m_crashPath.store(path.data(), fits ? path.size() : 0);
    }
    // Logged after the lock is released: this logger observes the log, so the message can come
    // back into addMessage, which takes the same non-recursive mutex.
    if (!fits)
        log(LogLevel::Error, kHockeyAppLoggerTag, "The crash log path is longer than %1 bytes; a crash will write no log", kMaxPathBytes);
}

std::string HockeyAppLogger::getFilePath()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filePath;
}

std::string HockeyAppLogger::readLog()
{
    const std::string path = getFilePath();
    std::string text;
    if (!path.empty() && !Host::readWholeFile(path, text))
        text.clear();
    return text;
}

std::list<std::string> HockeyAppLogger::copyLines()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::list<std::string> lines;
    const uint64_t count = m_lineCount.load(std::memory_order_relaxed);
    const uint64_t kept = std::min<uint64_t>(count, static_cast<uint64_t>(m_maxLines));
    auto text = std::make_unique<char[]>(kMaxLineBytes);
    // After 75 lines in 70 slots this runs from 5 to 74, oldest first; with no slots kept is 0 and
    // the modulo is never reached.
    for (uint64_t index = count - kept; index < count; ++index) {
        size_t length = 0;
        if (m_ring[index % static_cast<uint64_t>(m_maxLines)].load(text.get(), length))
            lines.emplace_back(text.get(), length);
    }
    return lines;
}

void HockeyAppLogger::crashHandler(void* context)
{
    auto* logger = static_cast<HockeyAppLogger*>(context);
    if (!logger || logger->m_semaphore == SEM_FAILED)
        return;
    // Must precede the post, or the woken writer could take it for the destructor's and leave
    // without writing.
    logger->m_crashed.store(true);
    sem_post(logger->m_semaphore);
    // short steps, so the handler returns as soon as the file is done
    const timespec step {0, kWaitStepNanoseconds};
    for (int i = 0; i < kWaitSteps && !logger->m_written.load(); ++i)
        nanosleep(&step, nullptr);
}

void HockeyAppLogger::writerMain()
{
    // the crashing thread takes the signal, never this one
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    // An interrupted wait is not a wake-up, so it is repeated.
    while (sem_wait(m_semaphore) != 0 && errno == EINTR) {
    }
    if (!m_crashed.load())
        return;
    writeFile();
}

void HockeyAppLogger::writeFile()
{
    // no lock and no allocation: the crashed thread may hold either
    char path[kMaxPathBytes + 1];
    char line[kMaxLineBytes];
    size_t length = 0;
    if (m_crashPath.load(path, length) && length > 0) {
        path[length] = '\0';
        // the log is the player's business only
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            bool complete = true;
            // Read once, so the range is fixed even if other threads go on adding lines; a slot
            // they refill meanwhile yields the newer line.
            const uint64_t count = m_lineCount.load(std::memory_order_acquire);
            const uint64_t kept = std::min<uint64_t>(count, static_cast<uint64_t>(m_maxLines));
            // a line being stored at the crash is left out rather than written torn
            for (uint64_t index = count - kept; complete && index < count; ++index) {
                if (m_ring[index % static_cast<uint64_t>(m_maxLines)].load(line, length))
                    complete = writeAll(fd, line, length);
            }
            // The end marker therefore tells a reader that no write of a line failed.
            if (complete)
                writeAll(fd, kHockeyAppEndOfLog, std::strlen(kHockeyAppEndOfLog));
            close(fd);
        }
    }
    // also without a path: nothing will come, so the crashing thread need not wait for it
    m_written.store(true);
}

} // namespace NX3
