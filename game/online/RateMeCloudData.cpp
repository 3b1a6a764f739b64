/*
 * Carries the rate-me history between the preferences and cloud dictionaries. Collect writes the
 * local yes count and both level lists, merge combines two such dictionaries into a new one, and
 * apply folds a merged one back into the preferences. The lists travel as comma-joined text in
 * both places, so parseLevelList and joinLevelList are two ends of one format and must change
 * together.
 */
#include "game/online/RateMeCloudData.h"

#include "game/features/rateme/State.h"
#include "game/online/CloudValues.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

namespace mok2::rateme {

namespace {

using LevelList = std::vector<int32_t>;

/// Decimal numbers joined by ","; empty pieces are skipped, a bad one reads as 0.
LevelList parseLevelList(const std::string& text)
{
    // For example "3,,x,12" gives 3, 0, 12: the empty piece is dropped, while the bad one is
    // logged and kept as 0.
    LevelList levels;
    std::istringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        if (piece.empty())
            continue;
        char* end = nullptr;
        // strtoll reports overflow through errno and never resets it, so an earlier error would
        // spoil this piece without the clearing.
        errno = 0;
        const long long value = std::strtoll(piece.c_str(), &end, 10);
        // The whole piece must be a number that fits the list: "7a" stops before its end, and
        // 3000000000 fits long long but not int32_t.
        const bool good = *end == '\0' && errno != ERANGE && value >= std::numeric_limits<int32_t>::min()
            && value <= std::numeric_limits<int32_t>::max();
        if (!good)
            NX3::log(NX3::LogLevel::Error, "RateMe", "Bad level number '%1' in a list: read as 0", piece);
        levels.push_back(good ? static_cast<int32_t>(value) : 0);
    }
    return levels;
}

std::string joinLevelList(const LevelList& levels)
{
    std::string text;
    // The comma goes in front of every number but the first. An empty list gives empty text, which
    // parses back to an empty list.
    for (int32_t level : levels)
        text += (text.empty() ? "" : ",") + std::to_string(level);
    return text;
}

LevelList readLocalList(const char* prefsKey)
{
    ZString* text = Preferences::instance ? Preferences::instance->getStringForKey(ZString::createWithUtf8(prefsKey), nullptr)
                                          : nullptr;
    return parseLevelList(text ? text->getUtf8String() : "");
}

void writeLocalList(const char* prefsKey, const LevelList& levels)
{
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(joinLevelList(levels)),
                                               ZString::createWithUtf8(prefsKey), false);
}

std::string unionOf(ZDictionary* local, ZDictionary* cloud, const char* key)
{
    LevelList levels = parseLevelList(CloudValues::readText(local, key));
    const LevelList theirs = parseLevelList(CloudValues::readText(cloud, key));
    levels.insert(levels.end(), theirs.begin(), theirs.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first. Local "5,2" and
    // cloud "2,9" become "2,5,9".
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return joinLevelList(levels);
}

} // namespace

ZDictionary* CloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    // only what either side holds, as every chunk merges
    auto eitherHas = [&](const char* key) { return CloudValues::has(local, key) || CloudValues::has(cloud, key); };
    ZDictionary* merged = ZDictionary::create();
    if (eitherHas(kClickedYesCloudKey)) {
        // The maximum and not the sum: both sides may have counted the same answers, and a sum
        // would grow with each sync. Counts 2 and 3 give 3 however often they are merged.
        CloudValues::setInt(merged, kClickedYesCloudKey,
                            std::max(CloudValues::readInt(local, kClickedYesCloudKey), CloudValues::readInt(cloud, kClickedYesCloudKey)));
    }
    // The two lists are merged independently, so a level can stand in both afterwards; apply
    // settles that in favour of shown.
    for (const char* list : {kPostponedCloudKey, kShownCloudKey}) {
        if (eitherHas(list))
            CloudValues::setText(merged, list, unionOf(local, cloud, list));
    }
    return merged;
}

ZDictionary* CloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    // All three keys are written, even for a zero count or an empty list.
    CloudValues::setInt(local, kClickedYesCloudKey, readPrefsInt(ZString::createWithUtf8(State::kClickedYesKey)));
    CloudValues::setText(local, kPostponedCloudKey, joinLevelList(readLocalList(State::kPostponedKey)));
    CloudValues::setText(local, kShownCloudKey, joinLevelList(readLocalList(State::kShownLevelsKey)));
    return local;
}

void CloudData::apply(ZDictionary* merged)
{
    if (CloudValues::has(merged, kClickedYesCloudKey)) {
        const int64_t yes = CloudValues::readInt(merged, kClickedYesCloudKey);
        // This replaces the local count, so the dictionary should already include the local side
        // through merge; a smaller count would otherwise lower it. The clamp keeps a 64-bit cloud
        // value from wrapping when narrowed and turns a negative one into 0.
        writePrefsInt(ZString::createWithUtf8(State::kClickedYesKey),
                      static_cast<int32_t>(std::clamp<int64_t>(yes, 0, std::numeric_limits<int32_t>::max())));
    }
    // lists from the cloud may be long: look levels up in sets, keep the local order
    LevelList shown = readLocalList(State::kShownLevelsKey);
    LevelList postponed = readLocalList(State::kPostponedKey);
    std::set<int32_t> shownSet(shown.begin(), shown.end());
    std::set<int32_t> postponedSet(postponed.begin(), postponed.end());
    // At this point shownSet holds only the levels shown locally. A level in both cloud lists is
    // therefore added here and taken out again by the erase below, which must stay after this
    // step.
    if (CloudValues::has(merged, kPostponedCloudKey)) {
        for (int32_t level : parseLevelList(CloudValues::readText(merged, kPostponedCloudKey))) {
            if (!shownSet.count(level) && postponedSet.insert(level).second)
                postponed.push_back(level);
        }
    }
    if (CloudValues::has(merged, kShownCloudKey)) {
        const LevelList cloudShown = parseLevelList(CloudValues::readText(merged, kShownCloudKey));
        for (int32_t level : cloudShown) {
            if (shownSet.insert(level).second)
                shown.push_back(level);
        }
        // With 4 and 7 postponed locally, 9 postponed in the cloud and 7 shown there, postponed
        // ends as 4, 9 and shown gains 7.
        const std::set<int32_t> noLongerOwed(cloudShown.begin(), cloudShown.end());
        postponed.erase(std::remove_if(postponed.begin(), postponed.end(),
                                       [&](int32_t level) { return noLongerOwed.count(level) > 0; }),
                        postponed.end());
    }
    writeLocalList(State::kShownLevelsKey, shown);
    writeLocalList(State::kPostponedKey, postponed);
}

} // namespace mok2::rateme
