#include "game/shell/PreferenceValues.h"

#include "nxkit/core/Preferences.h"

int32_t readPrefsInt(ZString* key)
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(key, 0) : 0;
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

void flushPrefs()
{
    if (Preferences* preferences = Preferences::instance)
        preferences->savePreferences();
}
