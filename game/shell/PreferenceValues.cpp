/*
 * Each call looks up the preferences object again, so callers need not hold it or wait for it.
 * Writes only change the value, and saving is left to the `save` flag or a later flushPrefs. The
 * two checked reads repair what they reject: they log it and write a replacement back under the
 * same key.
 */
#include "game/shell/PreferenceValues.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>

int32_t readPrefsInt(ZString* key)
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(key, 0) : 0;
}

int32_t readPrefsIntWithin(ZString* key, int32_t low, int32_t high)
{
    const int32_t stored = readPrefsInt(key);
    // Needs low <= high, since std::clamp is undefined otherwise. A key never stored reads as 0
    // and is clamped too: within 1 to 5 it gives 1, is logged and becomes 1.
    const int32_t value = std::clamp(stored, low, high);
    if (value != stored) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Preferences, "Stored %1 = %2 is outside %3 to %4; using %5",
                 key->getUtf8String(), stored, low, high, value);
        writePrefsInt(key, value);
    }
    return value;
}

void writePrefsInt(ZString* key, int32_t value, bool save)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setIntForKey(value, key, save);
}

bool readPrefsBool(ZString* key)
{
    Preferences* preferences = Preferences::instance;
    return preferences && preferences->getBooleanForKey(key, false);
}

void writePrefsBool(ZString* key, bool value, bool save)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setBooleanForKey(value, key, save);
}

double readPrefsSeconds(ZString* key)
{
    Preferences* preferences = Preferences::instance;
    if (!preferences)
        return 0.0;
    const double stored = preferences->getDoubleForKey(key, 0.0);
    // Stops NaN and the infinities, with which comparisons and differences of times make no sense;
    // negative values pass unchanged.
    if (std::isfinite(stored))
        return stored;
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Preferences, "Stored %1 is not a time; using 0",
             key->getUtf8String());
    preferences->setDoubleForKey(0.0, key, false);
    return 0.0;
}

void writePrefsSeconds(ZString* key, double seconds, bool save)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setDoubleForKey(seconds, key, save);
}

bool flushPrefs()
{
    Preferences* preferences = Preferences::instance;
    return preferences && preferences->savePreferences();
}
