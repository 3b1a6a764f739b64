#pragma once

#include <cstdint>
#include <string>

class ZString;

/// Questions about the device and its system. On Linux the model and system
/// come from uname (NXKIT_DEVICE_MODEL overrides the model, NXKIT_DEVICE_TABLET=1
/// emulates a tablet, NXKIT_DEVICE_PUSH=1 allows notifications), language and
/// region from LC_ALL, LC_MESSAGES or LANG.
namespace ZNative {

/// The machine's model identifier (uname's machine, or the profile's model).
ZString* getDeviceModel();
/// Always 0, the code of this platform.
int getPlatformKind();
/// The system's release text.
ZString* getOSVersion();
/// "iphone", on tablets too: servers know the product under that name.
ZString* getPlatformName();
/// Lower-case language tag with region where the locale gives one ("en-us").
ZString* getPreferredLanguage();
/// Sign and four digits of hours and minutes east of UTC ("+0130").
ZString* getTimeZoneOffset();
/// Upper-case region code of the locale; null when the locale has none.
ZString* getCountryCode();
bool isTablet();
/// Whether notifications are allowed for the application: only when the device
/// profile says so (NXKIT_DEVICE_PUSH=1).
bool isPushEnabled();
/// Whether the platform has a social-gaming service: here, whether a game
/// service was installed for the Game Center client (the signed-out default is none).
bool isSocialGamingSupported();
/// Screen pixels per display unit, for a screen scale of 1 on a desktop.
float getDisplayUnit();
/// No pressure-sensitive touches on a desktop.
bool isForceTouchAvailable();
/// The identifier kept by DeviceUUID.
ZString* getDeviceUUID();
/// No telephony on a desktop: always empty.
ZString* getCarrierCode();
/// Leaving is the user's choice on this platform: does nothing.
void quitApplication();

/// The locale name the environment selects: the first non-empty of LC_ALL,
/// LC_MESSAGES and LANG, else "C".
std::string localeNameFromEnvironment();
/// "de_AT.UTF-8@euro" gives "de-at"; "C" and "POSIX" give "en".
std::string languageFromLocaleName(const std::string& name);
/// "de_AT.UTF-8" gives "AT"; empty when the name has no region.
std::string countryFromLocaleName(const std::string& name);
/// 3600 gives "+0100", -16200 gives "-0430".
std::string formatTimeZoneOffset(int64_t secondsEast);
/// scale × 52 for a tablet, × 64 for a phone.
float displayUnitFor(float scale, bool tablet);

} // namespace ZNative
