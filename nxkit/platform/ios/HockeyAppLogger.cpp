#include "nxkit/platform/ios/HockeyAppLogger.h"

#include "nxkit/platform/host/AtomicFileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

namespace NX3 {

namespace {

const char kNameCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kNameLength = 16;
constexpr int kNameAttempts = 4;
constexpr long kWaitStepNanoseconds = 10'000'000;
constexpr int kWaitSteps = 300;

// An unpredictable name, created exclusively and unlinked at once: no other
// process can open the semaphore and wake the writer, or hand us one of its own.
sem_t* openPrivateSemaphore()
{
    std::random_device seed;
    std::mt19937 engine(seed());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kNameCharacters)) - 2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = "/";
        for (int i = 0; i < kNameLength; ++i)
            name += kNameCharacters[pick(engine)];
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

bool writeAll(int fd, const std::string& bytes)
{
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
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
    : m_maxLines(maxLines)
{
    m_semaphore = openPrivateSemaphore();
    if (m_semaphore == SEM_FAILED)
        return;
    m_writer = std::thread([this] { writerMain(); });
    Log::instance().addObserver(this);
}

HockeyAppLogger::~HockeyAppLogger()
{
    if (m_semaphore == SEM_FAILED)
        return;
    Log::instance().removeObserver(this);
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
    std::string line = localTimeStamp() + " " + Log::formatLine(level, tag, message, true);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(std::move(line));
    while (static_cast<int32_t>(m_lines.size()) > m_maxLines)
        m_lines.pop_front();
}

void HockeyAppLogger::setFilePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filePath = path;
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
    return m_lines;
}

void HockeyAppLogger::crashHandler(void* context)
{
    auto* logger = static_cast<HockeyAppLogger*>(context);
    if (!logger || logger->m_semaphore == SEM_FAILED)
        return;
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
    while (sem_wait(m_semaphore) != 0 && errno == EINTR) {
    }
    if (!m_crashed.load())
        return;
    writeFile();
}

void HockeyAppLogger::writeFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_filePath.empty())
        return;
    // the log is the player's business only
    const int fd = open(m_filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        bool complete = true;
        for (const std::string& line : m_lines) {
            complete = writeAll(fd, line);
            if (!complete)
                break;
        }
        if (complete)
            writeAll(fd, kHockeyAppEndOfLog);
        close(fd);
    }
    m_written.store(true);
}

} // namespace NX3
