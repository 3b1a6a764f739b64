#include "nxkit/platform/ios/LocalNotifications.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/BetweenFrames.h"
#include "nxkit/platform/host/DesktopNotifier.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>

namespace ZNative {

namespace {

const char kFileName[] = "localNotifications.txt";
// the game keeps a handful scheduled; these leave room for a hundred times that
constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxNotifications = 1024;

std::atomic<int> g_fileWrites{0};

std::string filePath()
{
    return NX3::applicationDataFolder() + "/" + kFileName;
}

void deliverDue();

struct NotificationState {
    // a writer killed mid-save leaves its temporary file; the first use in a run clears them. From then on the host
    // loop shows what comes due between its frames.
    NotificationState()
    {
        NX3::Host::removeStaleTemporaries(filePath());
        NX3::Host::addBetweenFramesTask(deliverDue);
    }

    std::mutex lock;
    NotificationSettings settings;
    // the host draws no icon: the number is only kept
    int badgeNumber = 0;
    /// No notification is due before this time; the file is read once it has come.
    double nextDue = -std::numeric_limits<double>::infinity();
    /// What came due before this run had nobody to show it: it only goes.
    double startedAt = getCurrentTime();
};

NotificationState& state()
{
    static NotificationState shared;
    return shared;
}

// Fields are tab-separated, one notification a line: texts escape the separators.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// A missing file holds no notifications, nor does one past the size bound (the next change writes over it).
std::string fileBytes()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filePath(), error);
    if (!error && size > kMaxFileBytes) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Notifications,
            "The scheduled notifications file is %1 bytes, more than %2; read as empty", size, kMaxFileBytes);
        return {};
    }
    std::string bytes;
    if (!NX3::Host::readWholeFile(filePath(), bytes))
        bytes.clear();
    return bytes;
}

std::vector<LocalNotification> parsed(const std::string& bytes)
{
    std::vector<LocalNotification> notifications;
    size_t damaged = 0;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (notifications.size() == kMaxNotifications) {
            NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Notifications,
                "The schedule lists more than %1 notifications; the rest are left out", kMaxNotifications);
            break;
        }
        const std::vector<std::string> f = fieldsOf(line);
        if (f.size() != 7) {
            ++damaged;
            continue;
        }
        notifications.push_back({unescaped(f[0]), std::atof(f[1].c_str()), unescaped(f[2]), unescaped(f[3]),
            unescaped(f[4]), f[5] == "1", std::atoi(f[6].c_str())});
    }
    if (damaged > 0)
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Notifications, "Skipping %1 damaged scheduled notifications.", damaged);
    return notifications;
}

std::string serialized(const std::vector<LocalNotification>& notifications)
{
    std::ostringstream out;
    out.precision(17);
    for (const LocalNotification& n : notifications) {
        out << escaped(n.id) << '\t' << n.fireDate << '\t' << escaped(n.timeZone) << '\t' << escaped(n.alertBody) << '\t'
            << escaped(n.alertAction) << '\t' << (n.sound ? "1" : "0") << '\t' << n.badge << '\n';
    }
    return out.str();
}

// Callers cancel ids that are not scheduled over and over: an unchanged list is not written again.
void save(const std::string& before, const std::vector<LocalNotification>& notifications)
{
    const std::string bytes = serialized(notifications);
    if (bytes == before)
        return;
    ++g_fileWrites;
    if (!NX3::Host::writeFileAtomically(filePath(), bytes))
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Notifications, "Couldn't save the scheduled notifications.");
}

/// Shows and removes every notification whose time has come in this run; one without a text (alerts not allowed),
/// or one due while the program was closed, only goes.
void deliverDue()
{
    std::lock_guard<std::mutex> lock(state().lock);
    const double now = getCurrentTime();
    if (now < state().nextDue)
        return;
    const std::string before = fileBytes();
    std::vector<LocalNotification> waiting;
    double next = std::numeric_limits<double>::infinity();
    for (const LocalNotification& n : parsed(before)) {
        if (n.fireDate > now) {
            waiting.push_back(n);
            next = std::min(next, n.fireDate);
        } else if (n.fireDate >= state().startedAt && !n.alertBody.empty()) {
            NX3::Host::showDesktopNotification(n.alertBody);
        }
    }
    save(before, waiting);
    state().nextDue = next;
}

std::string systemTimeZone()
{
    tzset();
    return tzname[0] ? tzname[0] : "";
}

} // namespace

void scheduleLocalNotification(int id, const ZString* text, int delay, bool withSound)
{
    std::lock_guard<std::mutex> lock(state().lock);
    const NotificationSettings allowed = state().settings;
    LocalNotification notification;
    notification.id = std::to_string(id);
    notification.fireDate = getCurrentTime() + delay;
    notification.timeZone = systemTimeZone();
    if (allowed.alert)
        notification.alertBody = text ? text->getUtf8String() : "";
    notification.sound = withSound && allowed.sound;
    notification.badge = allowed.badge ? 1 : 0;
    const std::string before = fileBytes();
    std::vector<LocalNotification> notifications = parsed(before);
    notifications.push_back(notification);
    save(before, notifications);
    state().nextDue = std::min(state().nextDue, notification.fireDate);
}

void cancelLocalNotification(int id)
{
    std::lock_guard<std::mutex> lock(state().lock);
    const std::string key = std::to_string(id);
    const std::string before = fileBytes();
    std::vector<LocalNotification> notifications = parsed(before);
    std::erase_if(notifications, [&](const LocalNotification& n) { return n.id == key; });
    save(before, notifications);
}

void registerForNotifications()
{
    setNotificationSettings({true, true, true});
}

bool areNotificationsEnabled()
{
    std::lock_guard<std::mutex> lock(state().lock);
    const NotificationSettings& s = state().settings;
    return s.alert || s.badge || s.sound;
}

bool isRegisteredForRemoteNotifications()
{
    return false;
}

void clearBadge()
{
    std::lock_guard<std::mutex> lock(state().lock);
    if (state().settings.badge)
        state().badgeNumber = 0;
}

void setApplicationIconBadgeNumber(int number)
{
    std::lock_guard<std::mutex> lock(state().lock);
    state().badgeNumber = number;
}

int applicationIconBadgeNumber()
{
    std::lock_guard<std::mutex> lock(state().lock);
    return state().badgeNumber;
}

void setPushesDelegate(PushesDelegate*)
{
}

void setNotificationSettings(const NotificationSettings& settings)
{
    std::lock_guard<std::mutex> lock(state().lock);
    state().settings = settings;
}

std::vector<LocalNotification> getScheduledLocalNotifications()
{
    std::lock_guard<std::mutex> lock(state().lock);
    return parsed(fileBytes());
}

int localNotificationFileWrites()
{
    return g_fileWrites;
}

} // namespace ZNative
