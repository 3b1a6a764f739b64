/*
 * Gives plain C++ access to the stored preferences by key. Every call allows for a missing
 * Preferences::instance: reads then return the default or an empty string, and writes do nothing.
 * Setting a value and writing the preferences out are separate steps, the latter done by save().
 */
#include "game/app/ShellSettings.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "game/shell/Mok2Preferences.h"

namespace ShellSettings {

namespace {

ZString* keyOf(const char* key)
{
    return ZString::createWithUtf8(key);
}

} // namespace

std::string appVersion()
{
    return ZNative::getAppVersion()->getUtf8String();
}

bool getBool(const char* key, bool defaultValue)
{
    return Preferences::instance ? Preferences::instance->getBooleanForKey(keyOf(key), defaultValue) : defaultValue;
}

void setBool(const char* key, bool value)
{
    // The preferences' setters take the value before the key, the reverse of the functions here.
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(value, keyOf(key), false);
}

int32_t getInt(const char* key, int32_t defaultValue)
{
    return Preferences::instance ? Preferences::instance->getIntForKey(keyOf(key), defaultValue) : defaultValue;
}

void setInt(const char* key, int32_t value)
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(value, keyOf(key), false);
}

std::string getString(const char* key)
{
    ZString* value = Preferences::instance ? Preferences::instance->getStringForKey(keyOf(key), nullptr) : nullptr;
    // An absent key and a stored empty text look the same to the caller.
    return value ? value->getUtf8String() : std::string();
}

void setString(const char* key, const std::string& value)
{
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(value), keyOf(key), false);
}

void save()
{
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

bool isPlayNextLevelRequested()
{
    // The cast gives null both without an instance and for preferences of another class, so either
    // case reads as not requested.
    auto* preferences = dynamic_cast<Mok2Preferences*>(Preferences::instance);
    return preferences && preferences->isPlayNextLevelRequested();
}

} // namespace ShellSettings
