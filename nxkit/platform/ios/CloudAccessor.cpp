/*
 * Runs the cloud-save procedure around one registered accessor, which supplies the product's data
 * and merge rules. Local data is collected, merged with the cloud's, written back and, on request,
 * applied locally. Registration also makes the accessor the CloudStorage delegate, so both
 * pointers change together.
 */
#include "nxkit/platform/ios/CloudAccessor.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/CloudStorage.h"

namespace {

CloudAccessor* g_instance = nullptr;

// created once and kept for the process, like the product's own keys
ZString* makeKey(const char* text)
{
    ZString* key = ZString::createWithCString(text);
    key->retain();
    return key;
}

} // namespace

ZString* CloudAccessor::storageOnKey()
{
    static ZString* key = makeKey("PREFS_CLOUD_STORAGE_ON");
    return key;
}

ZString* CloudAccessor::notificationKey()
{
    static ZString* key = makeKey("PREFS_CLOUD_NOTIFICATION");
    return key;
}

ZString* CloudAccessor::notificationShowedKey()
{
    static ZString* key = makeKey("PREFS_CLOUD_NOTIFICATION_SHOWED");
    return key;
}

void CloudAccessor::setInstance(CloudAccessor* accessor, bool turnOn)
{
    g_instance = accessor;
    // With turnOn false the switch keeps its value; it is not turned off. A null accessor
    // unregisters the current one, which must happen before that accessor is destroyed.
    if (turnOn && Preferences::instance)
        Preferences::instance->setBooleanForKey(true, storageOnKey(), false);
    CloudStorage::setDelegate(accessor);
}

bool CloudAccessor::hasInstance()
{
    return g_instance != nullptr;
}

CloudAccessor* CloudAccessor::getInstance()
{
    return g_instance;
}

bool CloudAccessor::isStorageEnabled()
{
    return CloudStorage::isAvailable() && Preferences::instance
        && Preferences::instance->getBooleanForKey(storageOnKey(), false);
}

void CloudAccessor::synchronize(CloudAccessor* accessor, bool apply)
{
    if (!accessor || !accessor->isEnabled())
        return;
    ZDictionary* data = accessor->collectLocalData();
    // When the cloud has no progress yet, the local data goes up unmerged. The merge result may be
    // null too, hence the check after it.
    if (ZDictionary* cloud = CloudStorage::readProgress())
        data = accessor->merge(data, cloud);
    if (!data) {
        // writing nothing would erase the progress every device shares
        NX3::log(NX3::LogLevel::Error, "Cloud", "No progress to write; the cloud progress is left as it is");
        return;
    }
    CloudStorage::writeProgress(data);
    accessor->afterCloudWrite();
    // Applies the merged data, the same dictionary that was just written, so device and cloud end
    // up with the same progress.
    if (apply)
        accessor->applyData(data);
}

ZDictionary* CloudAccessor::merge(ZDictionary* local, ZDictionary* cloud)
{
    return mergeWithOption(local, cloud, false);
}

void CloudAccessor::requestAccess(const std::function<void(bool)>& callback)
{
    // Calling an empty std::function would throw.
    if (callback)
        callback(true);
}

ZDictionary* CloudAccessor::mergeWithOptionSet(ZDictionary* local, ZDictionary* cloud)
{
    return mergeWithOption(local, cloud, true);
}
