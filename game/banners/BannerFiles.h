#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZData;

/// Files of the banner systems in the caches folder, and the id lists their
/// preferences keep ("3,17,42").

/// The caches folder, "/", the name.
std::string bannerCachesPath(const std::string& name);
bool bannerFileExists(const std::string& path);
/// Replaces the file with the bytes.
void writeBannerFile(const std::string& path, ZData* bytes);
void removeBannerFile(const std::string& path);
/// The ids between the commas; empty pieces are skipped, a piece that is no number counts as 0.
std::vector<int32_t> parseIdList(const std::string& list);
std::string joinIdList(const std::vector<int32_t>& ids);

/// Preferences of the banner systems; without a preferences object reads give the
/// default and writes do nothing. Written at the next save.
int32_t bannerPrefInt(const std::string& key, int32_t defaultValue);
void setBannerPrefInt(const std::string& key, int32_t value);
double bannerPrefDouble(const std::string& key, double defaultValue);
void setBannerPrefDouble(const std::string& key, double value);
std::string bannerPrefString(const std::string& key);
void setBannerPrefString(const std::string& key, const std::string& value);
