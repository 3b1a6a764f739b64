#pragma once

#include <cstdint>
#include <string>

/// The stored values the start-up path reads, by key, and the few the build
/// table and the progress record do not hold yet.
namespace ShellSettings {

/// The installed version ("1.0.0").
std::string appVersion();

bool getBool(const char* key, bool defaultValue);
void setBool(const char* key, bool value);
int32_t getInt(const char* key, int32_t defaultValue);
void setInt(const char* key, int32_t value);
/// Empty when absent.
std::string getString(const char* key);
void setString(const char* key, const std::string& value);
/// Writes the preferences out now.
void save();

/// The launch came from the play-next-level shortcut (the product preferences' mark).
bool isPlayNextLevelRequested();

} // namespace ShellSettings
