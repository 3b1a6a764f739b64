/*
 * Moves achievement percentages between this device's stored progress and dictionaries keyed by
 * kPrefix plus the identifier. collect() takes a snapshot of the device, merge() keeps the larger
 * percentage of each key, and apply() writes back increases and then has Game Center report. No
 * state is held between the calls: the dictionaries carry everything. Entries without the prefix
 * are passed over.
 */
#include "game/online/Mok2CloudAchievements.h"

#include "game/online/CloudValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/GameCenter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// The strict comparison rejects the bare prefix, so cutting the prefix off a matching key never
// yields an empty identifier. sizeof counts the terminating zero, hence the - 1.
bool isAchievementKey(const std::string& key)
{
    return key.size() > sizeof(Mok2CloudAchievements::kPrefix) - 1
        && key.compare(0, sizeof(Mok2CloudAchievements::kPrefix) - 1, Mok2CloudAchievements::kPrefix) == 0;
}

// Adds to the set without clearing it, so two calls build the union of two dictionaries with each
// key once. A null dictionary adds nothing, and keys that are not strings are skipped.
void addAchievementKeys(ZDictionary* values, std::set<std::string>& keys)
{
    for (ZDictionaryEntry* entry = values ? values->head() : nullptr; entry; entry = entry->next) {
        const auto* key = dynamic_cast<ZString*>(entry->key);
        if (key && isAchievementKey(key->getUtf8String()))
            keys.insert(key->getUtf8String());
    }
}

// A missing value, one that is no number, NaN and infinity all read as 0. NaN must not get
// through: comparisons with it are false and std::clamp would hand it on.
double percentOf(ZObject* value)
{
    const auto* number = dynamic_cast<ZNumber*>(value);
    const double percent = number ? number->doubleValue() : 0.0;
    return std::isfinite(percent) ? percent : 0.0;
}

} // namespace

ZDictionary* Mok2CloudAchievements::collect(ZDictionary* alsoKeysOf)
{
    ZDictionary* local = ZDictionary::create();
    ZArray<Achievement>* all = Achievement::getAll();
    for (int32_t i = 0; i < all->count(); ++i) {
        ZString* identifier = all->objectAtIndex(i)->identifier;
        if (identifier)
            CloudValues::setReal(local, kPrefix + identifier->getUtf8String(),
                                 Achievement::getStoredProgress(identifier));
    }
    std::set<std::string> others;
    addAchievementKeys(alsoKeysOf, others);
    for (const std::string& key : others) {
        if (CloudValues::find(local, key))
            continue;
        ZString* identifier = ZString::createWithStdString(key.substr(sizeof(kPrefix) - 1));
        CloudValues::setReal(local, key, Achievement::getStoredProgress(identifier));
    }
    return local;
}

ZDictionary* Mok2CloudAchievements::merge(ZDictionary* local, ZDictionary* cloud)
{
    std::set<std::string> keys;
    addAchievementKeys(local, keys);
    addAchievementKeys(cloud, keys);
    ZDictionary* merged = ZDictionary::create();
    for (const std::string& key : keys) {
        ZObject* mine = CloudValues::find(local, key);
        ZObject* theirs = CloudValues::find(cloud, key);
        // With 40 here and 70 in the cloud the result is 70; a cloud NaN reads as 0, so 40 stays.
        // Nothing is clamped yet, that happens in apply().
        const double percent = theirs && percentOf(theirs) >= percentOf(mine) ? percentOf(theirs) : percentOf(mine);
        CloudValues::setReal(merged, key, percent);
    }
    return merged;
}

void Mok2CloudAchievements::apply(ZDictionary* merged)
{
    std::set<std::string> keys;
    addAchievementKeys(merged, keys);
    for (const std::string& key : keys) {
        ZString* identifier = ZString::createWithStdString(key.substr(sizeof(kPrefix) - 1));
        const double percent = std::clamp(percentOf(CloudValues::find(merged, key)), 0.0, 100.0);
        // a device never loses progress it made while the merge ran
        if (percent > Achievement::getStoredProgress(identifier))
            Achievement::storeProgress(identifier, percent);
    }
    // Runs even when no percentage was raised above.
    if (GameCenter* center = GameCenter::current())
        center->reportStoredAchievements();
}
