/*
 * Keeps a fixed list of shown-once flags in step between the preferences and the cloud. collect
 * reads them, merge combines two dictionaries key by key, and apply writes the result back without
 * ever clearing a flag that is set locally.
 */
#include "game/online/Mok2TutorialsCloudData.h"

#include "game/online/CloudValues.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

namespace {

// Each string is both the preference name and the cloud key, so a changed spelling would read as a
// flag that was never saved.
const char* const kMok2TutorialsCloudDataKeys[] = {"GIFT_TUTORIAL_SHOP", "TUTORIAL_1CANDY_BALLOONS_SHOWN", "TUTORIAL_SHOP_SHOWN",
    "PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED", "PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED",
    "PREFS_FRUIT_MISSION_TUTORIAL_SHOWN", "PREFS_INITIAL_POWERUPS_INCREASE", "PREFS_SPIN_TO_WIN_SPIN_OPENED"};

} // namespace

ZDictionary* Mok2TutorialsCloudData::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    for (const char* key : kMok2TutorialsCloudDataKeys) {
        ZObject* mine = CloudValues::find(local, key);
        ZObject* theirs = CloudValues::find(cloud, key);
        // A flag only the local side has is taken as it is; one that neither side has stays out of
        // the result.
        if (mine && !theirs)
            merged->setObjectForKey(mine, ZString::createWithUtf8(key));
        else if (theirs)
            merged->setObjectForKey(Mok2CloudAccessor::mergeBoolValues(mine, theirs), ZString::createWithUtf8(key));
    }
    return merged;
}

ZDictionary* Mok2TutorialsCloudData::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const char* key : kMok2TutorialsCloudDataKeys)
        CloudValues::setInt(local, key, readPrefsBool(ZString::createWithUtf8(key)) ? 1 : 0);
    return local;
}

void Mok2TutorialsCloudData::apply(ZDictionary* merged)
{
    for (const char* key : kMok2TutorialsCloudDataKeys) {
        // A missing key says nothing about the flag, so the preference is not written at all.
        if (!CloudValues::has(merged, key))
            continue;
        ZString* prefsKey = ZString::createWithUtf8(key);
        writePrefsBool(prefsKey, readPrefsBool(prefsKey) || CloudValues::readInt(merged, key) != 0);
    }
}
