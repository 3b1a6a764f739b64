#pragma once

#include <cstdint>
#include <string>

/// The build switches and stored values the start-up path reads, until the
/// build table and the progress record take them over.
namespace ShellSettings {

constexpr bool isDebugEnabled = false;
constexpr bool isAgeGateEnabled = true;
constexpr bool isAdsFreeBuild = false;
constexpr bool isLegalInfoEnabled = true;

/// The installed version ("1.0.0").
std::string appVersion();
/// The product's number in the store.
std::string storeProductId();
/// The preference key of an item's counter: the bundle identifier, a dot and the item.
std::string itemCounterKey(const std::string& item);

bool getBool(const char* key, bool defaultValue);
void setBool(const char* key, bool value);
int32_t getInt(const char* key, int32_t defaultValue);
void setInt(const char* key, int32_t value);
/// Empty when absent.
std::string getString(const char* key);
void setString(const char* key, const std::string& value);
/// Writes the preferences out now.
void save();

bool hasUserAge();
void setUserAge(int32_t age);

/// A level reference {pack, level}; {-1, -1} for none.
struct LevelRef {
    int32_t pack = -1;
    int32_t level = -1;
};
/// The last unlocked, not completed level; none while no level record exists.
LevelRef getFirstOpenLevel();
/// True without the developer switch; otherwise local levels off and the internet reachable.
bool useRemoteLevels();

/// The launch came from the play-next-level shortcut.
bool isPlayNextLevelRequested();
void setPlayNextLevelRequested(bool requested);

} // namespace ShellSettings
