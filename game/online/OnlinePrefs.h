#pragma once

#include <cstdint>
#include <string>

/// Reads and writes of the current preferences for the online sections;
/// without a preferences object reads answer empty or the default and writes do nothing.
namespace OnlinePrefs {

std::string getString(const char* key);
void setString(const char* key, const std::string& value, bool save);
void setInt(const char* key, int32_t value, bool save);
int32_t getInt(const char* key, int32_t defaultValue);

} // namespace OnlinePrefs
