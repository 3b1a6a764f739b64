#pragma once

#include <cstdint>

class ZString;

/// Reads and writes of the current preferences (`Preferences::instance`) for the
/// product's records; without a preferences object reads answer 0 or false and
/// writes do nothing. Main thread.

int32_t readPrefsInt(ZString* key);
void writePrefsInt(ZString* key, int32_t value, bool save = false);
bool readPrefsBool(ZString* key);
void writePrefsBool(ZString* key, bool value, bool save = false);
/// Writes every cached value to the user defaults.
void flushPrefs();
