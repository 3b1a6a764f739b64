/*
 * Reads achievement entries out of an XML section and checks each value before it is used.
 * readEntries walks the children and hands each one named "achievement" to readEntry, which bounds
 * the numbers, checks the names and fills the entry. A rejected entry costs only itself: the walk
 * goes on, and the others keep their document order.
 */
#include "game/progression/achievements/AchievementsConfigXml.h"

#include "game/online/ConfigXml.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

const char kEntryTag[] = "Achievements";
// Packs and levels count from 0, so these bounds allow seven packs of 24 levels.
constexpr int64_t kLastPack = 6;
constexpr int64_t kLastLevel = 23;
constexpr int64_t kLastKind = 6;
constexpr int64_t kMostGiven = 100000;
constexpr uint32_t kStoreItemKind = 6;

/// A missing attribute reads as 0; anything but plain decimal digits within [0, last] fails.
bool readBounded(const XMLNode* node, const char* name, int64_t last, int64_t& value)
{
    const std::string text = ConfigXml::stringAttribute(node, name);
    value = 0;
    // An attribute that is present but empty fails; only an absent one falls back to 0.
    if (text.empty())
        return !ConfigXml::hasAttribute(node, name);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Reading stops at the first character that is no digit, so "12a" leaves stop short of end and
    // fails; a number too large for int64_t sets error. For a level, "23" passes and "24" does
    // not.
    return error == std::errc() && stop == end && value >= 0 && value <= last;
}

/// Names are stored in preference keys and store ids: letters, digits and '_' only.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool readEntry(const XMLNode* node, Mok2LocalAchievement& entry)
{
    const std::string name = ConfigXml::stringAttribute(node, "id");
    int64_t pack = 0;
    int64_t level = 0;
    int64_t kind = 0;
    int64_t amount = 0;
    if (!isPlainName(name) || !readBounded(node, "pack", kLastPack, pack) ||
        !readBounded(node, "level", kLastLevel, level) || !readBounded(node, "kind", kLastKind, kind) ||
        !readBounded(node, "amount", kMostGiven, amount))
        return false;
    entry.id = PurchaseHelper::makeItemId(name.c_str())->getUtf8String();
    entry.pack = static_cast<int32_t>(pack);
    entry.level = static_cast<int32_t>(level);
    entry.kind = static_cast<uint32_t>(kind);
    entry.amount = static_cast<uint32_t>(amount);
    // Only this kind reads "item", and it needs a plain name there; its amount may stay 0.
    if (entry.kind == kStoreItemKind) {
        entry.item = ConfigXml::stringAttribute(node, "item");
        return isPlainName(entry.item);
    }
    // coins and boosters give at least one
    return entry.kind == 0 || entry.amount > 0;
}

} // namespace

namespace AchievementsConfigXml {

std::vector<Mok2LocalAchievement> readEntries(const XMLNode* section)
{
    std::vector<Mok2LocalAchievement> entries;
    // A null section yields an empty list, not an error.
    ZArray<XMLNode>* children = section ? section->getChildren() : nullptr;
    const ZString* entryName = ZString::createWithUtf8("achievement");
    for (int32_t i = 0; children && i < children->count(); ++i) {
        const XMLNode* node = children->objectAtIndex(i);
        if (!node || !node->name || !node->name->isEqualToString(entryName))
            continue;
        Mok2LocalAchievement entry;
        if (readEntry(node, entry))
            entries.push_back(std::move(entry));
        else
            NX3::log(NX3::LogLevel::Warning, kEntryTag, "Achievement entry %1 ('%2') is out of range; left out",
                     std::to_string(i), ConfigXml::stringAttribute(node, "id"));
    }
    return entries;
}

bool readMapButton(const XMLNode* section)
{
    // Only the value 1 switches the button on; 2 or -1 leave it off just as 0 does.
    return ConfigXml::intAttribute(section, "map_button", 0, INT32_MIN, INT32_MAX) == 1;
}

} // namespace AchievementsConfigXml
