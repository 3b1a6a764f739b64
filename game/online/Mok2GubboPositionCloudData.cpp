/*
 * Syncs a map place made of a pack and a level, which are treated as one value: half a pair is
 * ignored, and a result holds both keys or neither. The preference under kAppliedKey links the
 * methods, since apply() sets it and merge() from then on no longer takes the cloud's place.
 */
#include "game/online/Mok2GubboPositionCloudData.h"

#include "game/online/CloudValues.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr char kPackKey[] = "PREFS_GUBBO_PLACE_PACK";
constexpr char kLevelKey[] = "PREFS_GUBBO_PLACE_LEVEL";
constexpr char kAppliedKey[] = "PREFS_GUBBO_POSITION_APPLIED";

bool isComplete(ZDictionary* values)
{
    return CloudValues::has(values, kPackKey) && CloudValues::has(values, kLevelKey);
}

ZDictionary* pairOf(ZDictionary* values)
{
    ZDictionary* pair = ZDictionary::create();
    CloudValues::setInt(pair, kPackKey, CloudValues::readInt(values, kPackKey));
    CloudValues::setInt(pair, kLevelKey, CloudValues::readInt(values, kLevelKey));
    return pair;
}

} // namespace

ZDictionary* Mok2GubboPositionCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    const bool localComplete = isComplete(local);
    const bool cloudComplete = isComplete(cloud);
    // Once the flag is set the cloud's place is out of the running, even when the local pair is
    // incomplete; the result is then empty and apply() does nothing.
    if (readPrefsBool(ZString::createWithUtf8(kAppliedKey)) || (localComplete && !cloudComplete))
        return localComplete ? pairOf(local) : ZDictionary::create();
    if (!localComplete)
        return cloudComplete ? pairOf(cloud) : ZDictionary::create();
    const int64_t localPack = CloudValues::readInt(local, kPackKey);
    const int64_t cloudPack = CloudValues::readInt(cloud, kPackKey);
    // The pack decides and the level only breaks a tie: pack 3 level 0 beats pack 2 level 5. Equal
    // places keep the local pair.
    const bool cloudFurther = cloudPack > localPack
        || (cloudPack == localPack && CloudValues::readInt(cloud, kLevelKey) > CloudValues::readInt(local, kLevelKey));
    return pairOf(cloudFurther ? cloud : local);
}

ZDictionary* Mok2GubboPositionCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    const LevelRef place = getGubboPlace();
    CloudValues::setInt(local, kPackKey, place.pack);
    CloudValues::setInt(local, kLevelKey, place.level);
    return local;
}

void Mok2GubboPositionCloudData::apply(ZDictionary* merged)
{
    if (!isComplete(merged))
        return;
    setGubboPlace({static_cast<int32_t>(CloudValues::readInt(merged, kPackKey)),
        static_cast<int32_t>(CloudValues::readInt(merged, kLevelKey))});
    // Reached only with a complete pair, so an empty merge does not use up the one restore.
    writePrefsBool(ZString::createWithUtf8(kAppliedKey), true);
}
