/*
 * Merges and stores the ownership of three kinds of items as one text list each. collect() formats
 * the device's ownership, merge() ors the lists item by item, and apply() parses the result and
 * hands it over. readLists() is the common way in for merge() and apply(), and it also understands
 * the packed form, while writing uses only the three list keys.
 */
#include "game/online/Mok2CustomizationCloudData.h"

#include "game/online/CloudValues.h"
#include "game/shell/PlayerSettings.h"
#include "nxkit/core/ZDictionary.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The order is shared with listsOf() and with the indices in apply(): 0 hats, 1 candy skins, 2
// finger traces. Changing it in one place alone would swap the ownership of whole kinds.
constexpr std::array<const char*, 3> kKeys
    = {"PREFS_CUSTOMIZATION_HATS_STATE", "PREFS_CUSTOMIZATION_CANDYSKIN_STATE", "PREFS_CUSTOMIZATION_FINGERTRACES_STATE"};
constexpr char kPackedKey[] = "PREFS_CUSTOMIZATION_STATE";

using Lists = std::array<std::vector<bool>, 3>;

Lists listsOf(const CustomizationOwnership& ownership)
{
    return {ownership.hats, ownership.candySkins, ownership.fingerTraces};
}

bool hasAllKeys(ZDictionary* values)
{
    return std::all_of(kKeys.begin(), kKeys.end(), [&](const char* key) { return CloudValues::has(values, key); });
}

bool hasAnyKey(ZDictionary* values)
{
    return CloudValues::has(values, kPackedKey)
        || std::any_of(kKeys.begin(), kKeys.end(), [&](const char* key) { return CloudValues::has(values, key); });
}

// older versions kept one packed bit set; it counts only when a list is missing
Lists readLists(ZDictionary* values)
{
    // One missing list is enough for the packed value to supply all three, including those that
    // are present.
    if (!hasAllKeys(values) && CloudValues::has(values, kPackedKey)) {
        const auto packed = static_cast<uint32_t>(CloudValues::readInt(values, kPackedKey) & 0xFFFFFFFF);
        return listsOf(decodeCustomizationOwnership(packed));
    }
    Lists lists;
    for (size_t i = 0; i < kKeys.size(); ++i)
        lists[i] = Mok2CustomizationCloudData::parseList(CloudValues::readText(values, kKeys[i]));
    return lists;
}

} // namespace

// "1,0,1" gives true, false, true, and "1," gives true, false, since the empty piece after the
// comma is an item too. Empty text gives no flags at all. The loop lets start reach text.size()
// but not pass it, because compare() throws beyond that.
std::vector<bool> Mok2CustomizationCloudData::parseList(const std::string& text)
{
    std::vector<bool> flags;
    size_t start = 0;
    while (start <= text.size() && !text.empty() && flags.size() < kMaxItems) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        // anything but "1" is an item not owned
        flags.push_back(text.compare(start, end - start, "1") == 0);
        start = end + 1;
    }
    return flags;
}

std::string Mok2CustomizationCloudData::formatList(const std::vector<bool>& flags)
{
    std::string text;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i)
            text += ',';
        text += flags[i] ? '1' : '0';
    }
    return text;
}

ZDictionary* Mok2CustomizationCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    // Without this return, two sides that know nothing would produce three empty lists, and
    // apply() would take them for real ownership data.
    if (!hasAnyKey(local) && !hasAnyKey(cloud))
        return merged;
    const Lists mine = readLists(local);
    const Lists theirs = readLists(cloud);
    for (size_t i = 0; i < kKeys.size(); ++i) {
        // The lists may differ in length; an item beyond the end of one counts as not owned there.
        // "1,0" merged with "0,0,1" gives "1,0,1".
        std::vector<bool> flags(std::max(mine[i].size(), theirs[i].size()), false);
        for (size_t item = 0; item < flags.size(); ++item)
            flags[item] = (item < mine[i].size() && mine[i][item]) || (item < theirs[i].size() && theirs[i][item]);
        CloudValues::setText(merged, kKeys[i], formatList(flags));
    }
    return merged;
}

ZDictionary* Mok2CustomizationCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    const Lists lists = listsOf(getCustomizationOwnership());
    for (size_t i = 0; i < kKeys.size(); ++i)
        CloudValues::setText(local, kKeys[i], formatList(lists[i]));
    return local;
}

void Mok2CustomizationCloudData::apply(ZDictionary* merged)
{
    // A dictionary with none of the keys leaves the device's ownership as it is.
    if (!hasAnyKey(merged))
        return;
    const Lists lists = readLists(merged);
    applyCustomizationOwnership({lists[0], lists[1], lists[2]});
}
