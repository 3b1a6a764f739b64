/*
 * Answers questions about the device from environment variables, uname and the run's clock, and
 * gives fixed answers where there is nothing to ask. The functions that return a ZString wrap
 * plain string results. Locale questions first pick a locale name from the environment and then
 * hand it to parsers that work on their argument alone. Nothing is cached here, so a changed
 * variable shows at the next call; the identifier is the exception, since DeviceUUID holds it.
 */
#include "nxkit/platform/ios/DeviceInformation.h"

#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceUUID.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/platform/ios/ZNativeClock.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/utsname.h>

namespace {

std::string environmentText(const char* name)
{
    // getenv gives null for an unset variable, from which no std::string may be built. Unset and
    // empty therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "ll_CC.codeset@modifier": the part before the codeset and modifier
std::string localeStem(const std::string& name)
{
    // Without a codeset or modifier find_first_of gives npos, and substr then keeps the whole
    // name.
    return name.substr(0, name.find_first_of(".@"));
}

std::string lowerCased(std::string text)
{
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

namespace ZNative {

ZString* getDeviceModel()
{
    std::string profile = environmentText("NXKIT_DEVICE_MODEL");
    if (!profile.empty())
        return ZString::createWithStdString(profile);
    utsname names {};
    if (uname(&names) != 0)
        return ZString::createWithStdString("unknown");
    return ZString::createWithStdString(names.machine);
}

bool isSocialGamingSupported()
{
    return GameCenter::hasService();
}

int getPlatformKind()
{
    return 0;
}

ZString* getOSVersion()
{
    utsname names {};
    if (uname(&names) != 0)
        return ZString::createWithStdString("");
    return ZString::createWithStdString(names.release);
}

ZString* getPlatformName()
{
    return ZString::createWithStdString("iphone");
}

ZString* getPreferredLanguage()
{
    return ZString::createWithStdString(languageFromLocaleName(localeNameFromEnvironment()));
}

ZString* getTimeZoneOffset()
{
    // the offset of the run's date, which a set clock moves
    const auto now = static_cast<std::time_t>(ZNative::getCurrentTimeSeconds());
    std::tm local {};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC and includes daylight saving time on that date.
    return ZString::createWithStdString(formatTimeZoneOffset(local.tm_gmtoff));
}

ZString* getCountryCode()
{
    std::string country = countryFromLocaleName(localeNameFromEnvironment());
    return country.empty() ? nullptr : ZString::createWithStdString(country);
}

bool isTablet()
{
    return environmentText("NXKIT_DEVICE_TABLET") == "1";
}

bool isPushEnabled()
{
    return environmentText("NXKIT_DEVICE_PUSH") == "1";
}

float getDisplayUnit()
{
    return displayUnitFor(1.0f, isTablet());
}

bool isForceTouchAvailable()
{
    return false;
}

ZString* getDeviceUUID()
{
    return ZString::createWithStdString(DeviceUUID::getUUID());
}

ZString* getCarrierCode()
{
    return ZString::createWithStdString("");
}

void quitApplication()
{
}

std::string localeNameFromEnvironment()
{
    // The order is the precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A variable
    // set to an empty text counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = environmentText(name);
        if (!value.empty())
            return value;
    }
    return "C";
}

std::string languageFromLocaleName(const std::string& name)
{
    std::string stem = localeStem(name);
    if (stem.empty() || stem == "C" || stem == "POSIX")
        return "en";
    // For "de_AT.UTF-8" the stem is "de_AT", the language "de" and the country "AT", joined as
    // "de-at". A plain "fr" has no underscore, so the whole stem is the language and no region
    // follows.
    std::string language = lowerCased(stem.substr(0, stem.find('_')));
    std::string country = countryFromLocaleName(name);
    return country.empty() ? language : language + "-" + lowerCased(country);
}

std::string countryFromLocaleName(const std::string& name)
{
    std::string stem = localeStem(name);
    size_t separator = stem.find('_');
    if (separator == std::string::npos)
        return {};
    // A name that ends in the underscore, such as "de_", gives an empty text here, which callers
    // treat as no region.
    return upperCased(stem.substr(separator + 1));
}

std::string formatTimeZoneOffset(int64_t secondsEast)
{
    char sign = secondsEast < 0 ? '-' : '+';
    // The sign is taken off before dividing, so both directions round towards zero. For -16200
    // this gives 270 minutes, printed as 4 hours and 30 minutes: "-0430". Hours are cut to two
    // digits, so the text is five characters long.
    int64_t minutes = (secondsEast < 0 ? -secondsEast : secondsEast) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d%02d", sign, static_cast<int>(minutes / 60 % 100),
        static_cast<int>(minutes % 60));
    return text;
}

float displayUnitFor(float scale, bool tablet)
{
    return scale * (tablet ? 52.0f : 64.0f);
}

} // namespace ZNative
