#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/platform/ios/CloudStorageDelegate.h"

#include <cstdint>
#include <functional>

class ZDictionary;
class ZString;

/// The product's side of cloud save: what goes into the progress dictionary,
/// how local and cloud data merge and when to ask the player. `synchronize`
/// runs the procedure; one accessor is registered for the process.
class CloudAccessor : public ZObject, public CloudStorageDelegate {
public:
    /// "PREFS_CLOUD_STORAGE_ON": the player's cloud-save switch.
    static ZString* storageOnKey();
    /// "PREFS_CLOUD_NOTIFICATION": cloud data changed and the product has not looked yet.
    static ZString* notificationKey();
    /// "PREFS_CLOUD_NOTIFICATION_SHOWED": the restore prompt was shown once.
    static ZString* notificationShowedKey();

    /// Registers the accessor (not owned); with turnOn, switches cloud save on
    /// in the preferences (unsaved). The accessor hears external changes.
    static void setInstance(CloudAccessor* accessor, bool turnOn);
    static bool hasInstance();
    static CloudAccessor* getInstance();
    /// The store is available and the player's switch is on.
    static bool isStorageEnabled();
    /// Merges the local progress with the cloud's, writes the result to the
    /// cloud and, with apply, makes it the local progress.
    static void synchronize(CloudAccessor* accessor, bool apply);

    /// The local progress as one dictionary.
    virtual ZDictionary* collectLocalData() = 0;
    /// mergeWithOption without the flag.
    virtual ZDictionary* merge(ZDictionary* local, ZDictionary* cloud);
    virtual ZDictionary* mergeWithOption(ZDictionary* local, ZDictionary* cloud, bool flag) = 0;
    /// Makes the given progress the local progress.
    virtual void applyData(ZDictionary* data) = 0;
    /// Runs after every progress write to the cloud.
    virtual void afterCloudWrite() = 0;
    virtual void showCloudPopup(int32_t kind) = 0;
    /// Whether cloud save may run now.
    virtual bool isEnabled() = 0;
    /// Writes this device's entry of the device dictionary.
    virtual void storeDeviceData() = 0;
    virtual void setNotificationPending() = 0;
    /// Access is always granted here: answers true before returning.
    virtual void requestAccess(const std::function<void(bool)>& callback);
    /// mergeWithOption with the flag set.
    virtual ZDictionary* mergeWithOptionSet(ZDictionary* local, ZDictionary* cloud);
};
