#pragma once

#include <string>
#include <vector>

class ZString;

namespace ZNative {

/// One scheduled local notification as it is kept in the application-data folder.
struct LocalNotification {
    /// The user info's "id": the identifier as decimal text.
    std::string id;
    /// Seconds since 1970.
    double fireDate = 0.0;
    std::string timeZone;
    /// Empty when alerts are not allowed.
    std::string alertBody;
    std::string alertAction;
    /// The default sound, or none.
    bool sound = false;
    /// 0 for none.
    int badge = 0;
};

/// What the user allows; the host has no permission prompt, so registering allows all.
struct NotificationSettings {
    bool alert = false;
    bool badge = false;
    bool sound = false;
};

/// Told about push tokens; never called on this platform.
class PushesDelegate {
public:
    virtual ~PushesDelegate() = default;
    virtual void onPushToken(ZString* token) = 0;
    virtual void onPushReceived() = 0;
};

/// Schedules one notification in delay seconds with what the settings allow.
void scheduleLocalNotification(int id, const ZString* text, int delay, bool withSound);
/// Removes every notification whose "id" is id; others stay.
void cancelLocalNotification(int id);
/// Allows alerts, badges and sounds.
void registerForNotifications();
bool areNotificationsEnabled();
/// No remote notifications on this host.
bool isRegisteredForRemoteNotifications();
/// The application's badge number to 0, unless badges are not allowed.
void clearBadge();
/// The number on the application's icon; the host keeps it without drawing one.
void setApplicationIconBadgeNumber(int number);
int applicationIconBadgeNumber();
void setPushesDelegate(PushesDelegate* delegate);

/// The user's current choices (the settings screen of the platform).
void setNotificationSettings(const NotificationSettings& settings);
/// The scheduled notifications, read from their file.
std::vector<LocalNotification> getScheduledLocalNotifications();
/// How often the file was written in this run; tests count it.
int localNotificationFileWrites();

} // namespace ZNative
