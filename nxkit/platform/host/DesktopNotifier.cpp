#include "nxkit/platform/host/DesktopNotifier.h"

#include "nxkit/core/Log.h"

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace NX3::Host {

namespace {

constexpr int kReplyMilliseconds = 1000;
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

std::mutex nameLock;
std::string appName = "nxkit";
std::atomic<bool> missingBusLogged{false};

std::string currentAppName()
{
    std::lock_guard<std::mutex> lock(nameLock);
    return appName;
}

void logMissingBus(const std::string& why)
{
    if (!missingBusLogged.exchange(true))
        log(LogLevel::Info, LogTags::Notifications,
            "No desktop notification service (%1): notifications are not shown", why);
}

/// Notify(app name, replaced id, icon, summary, body, actions, hints, expiry): a new notification, the desktop's
/// own expiry.
DBusMessage* notifyCall(const std::string& name, const std::string& text)
{
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call)
        return nullptr;
    const char* nameText = name.c_str();
    const char* icon = "";
    const char* body = text.c_str();
    const dbus_uint32_t replaces = 0;
    const dbus_int32_t expiry = -1;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    const bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &nameText) &&
        dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &nameText) &&
        dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body) &&
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
        dbus_message_iter_close_container(&args, &actions) &&
        dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
        dbus_message_iter_close_container(&args, &hints) &&
        dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expiry);
    if (!built) {
        dbus_message_unref(call);
        return nullptr;
    }
    return call;
}

/// libdbus waits for the handshake without any limit: it is driven here within the short wait.
bool authenticateWithin(DBusConnection* bus, std::chrono::steady_clock::time_point deadline)
{
    while (!dbus_connection_get_is_authenticated(bus)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !dbus_connection_read_write(bus, static_cast<int>(left.count())))
            return false;
    }
    return true;
}

/// The handshake and the bus's Hello, as dbus_bus_register does them but within the short wait rather than
/// without a limit and libdbus's default of 25 s, so a bus that takes connections and never answers holds
/// the caller no longer than a reply may.
bool registerOnBus(DBusConnection* bus, DBusError* error)
{
    if (!authenticateWithin(bus, std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyMilliseconds))) {
        dbus_set_error_const(error, DBUS_ERROR_TIMEOUT, "no handshake");
        return false;
    }
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
    if (!hello)
        return false;
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, hello, kReplyMilliseconds, error);
    dbus_message_unref(hello);
    if (!reply)
        return false;
    const char* name = nullptr;
    const bool named = dbus_message_get_args(reply, error, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) &&
        dbus_bus_set_unique_name(bus, name);
    dbus_message_unref(reply);
    return named;
}

/// Sends the call over a connection of its own and waits for the answer.
bool callOnBus(const char* address, DBusMessage* call)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address, &error);
    if (!bus) {
        logMissingBus(error.message ? error.message : "no connection");
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    DBusMessage* reply = nullptr;
    if (registerOnBus(bus, &error))
        reply = dbus_connection_send_with_reply_and_block(bus, call, kReplyMilliseconds, &error);
    if (!reply)
        logMissingBus(error.message ? error.message : "no answer");
    dbus_error_free(&error);
    if (reply)
        dbus_message_unref(reply);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return reply != nullptr;
}

} // namespace

void setDesktopNotificationAppName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(nameLock);
    appName = name;
}

bool showDesktopNotification(const std::string& text)
{
    const std::string name = currentAppName();
    // the bus refuses a message whose text is no UTF-8 by ending the process
    if (!dbus_validate_utf8(text.c_str(), nullptr) || !dbus_validate_utf8(name.c_str(), nullptr)) {
        log(LogLevel::Warning, LogTags::Notifications, "A notification's text is no valid UTF-8; not shown");
        return false;
    }
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        logMissingBus("DBUS_SESSION_BUS_ADDRESS is not set");
        return false;
    }
    DBusMessage* call = notifyCall(name, text);
    if (!call)
        return false;
    const bool shown = callOnBus(address, call);
    dbus_message_unref(call);
    return shown;
}

} // namespace NX3::Host
