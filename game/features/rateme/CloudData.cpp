/*
 * Carries the rate-me history between the preferences and the cloud save. collect reads the local
 * values into a dictionary, merge combines two such dictionaries without touching the preferences,
 * and apply writes the result back. A level can be postponed in one save and already shown in the
 * other; merge leaves it in both lists, and apply settles it in favour of shown.
 */
#include "game/features/rateme/CloudData.h"

#include "game/features/rateme/LevelList.h"
#include "game/features/rateme/Preferences.h"
#include "game/features/rateme/State.h"
#include "game/online/CloudValues.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <climits>
#include <set>

namespace mok2::rateme {

namespace {

// The set drops duplicates and sorts: levels 7 and 3 merged with 12 and 7 give 3, 7, 12.
std::string mergeLists(ZDictionary* local, ZDictionary* cloud, const char* key)
{
    std::set<int32_t> levels;
    for (ZDictionary* values : {local, cloud}) {
        for (const int32_t level : readLevelList(CloudValues::readText(values, key)))
            levels.insert(level);
    }
    return joinLevelList(std::vector<int32_t>(levels.begin(), levels.end()));
}

// The State's preference key, separate from the cloud key of the same name in CloudData.
ZString* clickedYesKey()
{
    return ZString::createWithUtf8(State::kClickedYesKey);
}

} // namespace

ZDictionary* CloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    // The larger count is taken and not the sum, so merging the same saves again does not inflate
    // it: 2 and 3 give 3. A negative count becomes 0.
    const int64_t yes = std::max(CloudValues::readInt(local, kClickedYesKey), CloudValues::readInt(cloud, kClickedYesKey));
    CloudValues::setInt(merged, kClickedYesKey, std::max<int64_t>(yes, 0));
    CloudValues::setText(merged, kPostponedKey, mergeLists(local, cloud, kPostponedKey));
    CloudValues::setText(merged, kShownKey, mergeLists(local, cloud, kShownKey));
    return merged;
}

ZDictionary* CloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    CloudValues::setInt(local, kClickedYesKey, readPrefsInt(clickedYesKey()));
    CloudValues::setText(local, kPostponedKey, joinLevelList(readStoredList(State::kPostponedKey)));
    CloudValues::setText(local, kShownKey, joinLevelList(readStoredList(State::kShownLevelsKey)));
    return local;
}

void CloudData::apply(ZDictionary* merged)
{
    // A value that the dictionary lacks leaves the stored one as it is, here and for both lists.
    if (CloudValues::has(merged, kClickedYesKey)) {
        const int64_t yes = CloudValues::readInt(merged, kClickedYesKey);
        // The cloud value has 64 bits and the preference 32, so 3000000000 is stored as 2147483647
        // instead of wrapping.
        writePrefsInt(clickedYesKey(), static_cast<int32_t>(std::clamp<int64_t>(yes, 0, INT32_MAX)));
    }
    if (CloudValues::has(merged, kPostponedKey)) {
        // Levels already shown on this device are not postponed again by an older save.
        const std::vector<int32_t> shown = readStoredList(State::kShownLevelsKey);
        for (const int32_t level : readLevelList(CloudValues::readText(merged, kPostponedKey))) {
            if (std::find(shown.begin(), shown.end(), level) == shown.end())
                addToStoredList(State::kPostponedKey, level);
        }
    }
    // This has to run after the postponed levels. If 12 is in both merged lists and not yet shown
    // here, the step above postpones it, and this one marks it shown and takes it off the
    // postponed list.
    if (CloudValues::has(merged, kShownKey)) {
        for (const int32_t level : readLevelList(CloudValues::readText(merged, kShownKey))) {
            addToStoredList(State::kShownLevelsKey, level);
            removeFromStoredList(State::kPostponedKey, level);
        }
    }
}

} // namespace mok2::rateme
