#pragma once

#include <cstdint>

class ZString;

/// Reads and writes of the current preferences (`Preferences::instance`) for the
/// product's records; without a preferences object reads answer 0 or false and
/// writes do nothing. Main thread.

int32_t readPrefsInt(ZString* key);
/// The stored value clamped to low..high; one outside is logged and the clamped
/// value takes its place, so the next save stores it.
int32_t readPrefsIntWithin(ZString* key, int32_t low, int32_t high);
void writePrefsInt(ZString* key, int32_t value, bool save = false);
bool readPrefsBool(ZString* key);
void writePrefsBool(ZString* key, bool value, bool save = false);
/// Wall-clock seconds, kept as a double: a 32-bit count ends in 2038. A stored value that is not finite reads as 0
/// (never), logged once, and takes 0's place.
double readPrefsSeconds(ZString* key);
void writePrefsSeconds(ZString* key, double seconds, bool save = false);
/// Writes every cached value to the user defaults; true once they are on disk.
bool flushPrefs();
