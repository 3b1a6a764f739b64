/*
 * Wraps the preferences object so callers can use plain C++ strings and need no null check of
 * their own. Each call looks the instance up again, so nothing is kept between calls.
 */
#include "game/online/OnlinePrefs.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace OnlinePrefs {

std::string getString(const char* key)
{
    if (!Preferences::instance)
        return std::string();
    ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
    // A null answer becomes an empty string, which a caller cannot tell from a stored empty one.
    return value ? value->getUtf8String() : std::string();
}

void setString(const char* key, const std::string& value, bool save)
{
    // The value goes before the key here, the reverse of this function's own order.
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(value), ZString::createWithUtf8(key), save);
}

void setInt(const char* key, int32_t value, bool save)
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(value, ZString::createWithUtf8(key), save);
}

int32_t getInt(const char* key, int32_t defaultValue)
{
    return Preferences::instance ? Preferences::instance->getIntForKey(ZString::createWithUtf8(key), defaultValue)
                                 : defaultValue;
}

} // namespace OnlinePrefs
