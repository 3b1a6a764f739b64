/*
 * Carries one bought flag between the preferences and the cloud dictionaries as a one-way latch. A
 * non-zero value on either side survives the merge, and apply only ever writes true, so a cloud
 * without the flag cannot clear it here.
 */
#include "game/online/Mok2RedStuffCloudData.h"

#include "game/online/CloudValues.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr char kKey[] = "PREFS_RED_BUNDLE_WAS_BOUGHT";

} // namespace

ZDictionary* Mok2RedStuffCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    // When neither side has the flag the key is left out instead of being stored as 0.
    if (CloudValues::readInt(local, kKey) != 0 || CloudValues::readInt(cloud, kKey) != 0)
        CloudValues::setInt(merged, kKey, 1);
    return merged;
}

ZDictionary* Mok2RedStuffCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    CloudValues::setInt(local, kKey, readPrefsBool(ZString::createWithUtf8(kKey)) ? 1 : 0);
    return local;
}

void Mok2RedStuffCloudData::apply(ZDictionary* merged)
{
    if (CloudValues::readInt(merged, kKey) != 0)
        writePrefsBool(ZString::createWithUtf8(kKey), true);
}
