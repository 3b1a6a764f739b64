/*
 * Keeps level lists and integers in the global preferences, the lists as comma-joined text. Adding
 * and removing read the whole list, change it and write it back only if it changed. Without a
 * preferences instance, reads give an empty list or 0 and writes do nothing.
 */
#include "game/features/rateme/Preferences.h"

#include "game/features/rateme/LevelList.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace mok2::rateme {

std::vector<int32_t> readStoredList(const char* key)
{
    if (!::Preferences::instance)
        return {};
    ZString* text = ::Preferences::instance->getStringForKey(ZString::createWithUtf8(key), nullptr);
    return text ? readLevelList(text->getUtf8String()) : std::vector<int32_t>();
}

void writeStoredList(const char* key, const std::vector<int32_t>& levels)
{
    if (::Preferences::instance)
        ::Preferences::instance->setStringForKey(ZString::createWithStdString(joinLevelList(levels)),
                                                 ZString::createWithUtf8(key), false);
}

void addToStoredList(const char* key, int32_t level)
{
    std::vector<int32_t> levels = readStoredList(key);
    // Keeps the list free of duplicates and in order of insertion. State::onPopupShown relies on
    // that order when it takes the front entry as the oldest: adding 8, 15 and 8 again leaves
    // "8,15".
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        return;
    levels.push_back(level);
    writeStoredList(key, levels);
}

void removeFromStoredList(const char* key, int32_t level)
{
    std::vector<int32_t> levels = readStoredList(key);
    const auto at = std::find(levels.begin(), levels.end(), level);
    if (at == levels.end())
        return;
    levels.erase(at);
    writeStoredList(key, levels);
}

int64_t readStoredInt(const char* key)
{
    return ::Preferences::instance ? ::Preferences::instance->getLongLongForKey(ZString::createWithUtf8(key), 0) : 0;
}

void writeStoredInt(const char* key, int64_t value)
{
    if (::Preferences::instance)
        ::Preferences::instance->setLongLongForKey(value, ZString::createWithUtf8(key), false);
}

} // namespace mok2::rateme
