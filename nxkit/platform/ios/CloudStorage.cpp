/*
 * Reads and writes two dictionaries in the cloud key-value store: the shared progress, and a
 * dictionary with one entry per device. Access goes through store(), which picks the store on
 * first use and then keeps the choice. Without a store, reads give null and writes do nothing. The
 * delegate kept here is called by AppleCloudStorage, which setDelegate starts.
 */
#include "nxkit/platform/ios/CloudStorage.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/AppleCloudStorage.h"
#include "nxkit/platform/ios/DeviceAndBundleId.h"
#include "nxkit/platform/ios/ValueConversions.h"

#include <cstdlib>
#include <cstring>

using NX3::Host::CloudKeyValueStore;
using NX3::PropertyValue;

namespace {

constexpr char kProgressKey[] = "GAME_PROGRESS";
constexpr char kDevicesKey[] = "SUPERPOWERS_PREFS";

// The flag tells "not chosen yet" from "chosen to have none", since a null store is a valid
// choice.
struct StoreSlot {
    bool chosen = false;
    std::shared_ptr<CloudKeyValueStore> store;
};

StoreSlot& storeSlot()
{
    static StoreSlot slot;
    return slot;
}

CloudStorageDelegate* g_delegate = nullptr;

void writeKey(const char* key, PropertyValue value)
{
    const std::shared_ptr<CloudKeyValueStore> current = CloudStorage::store();
    if (!current)
        return;
    current->setDictionary(key, std::move(value));
    current->synchronize();
}

} // namespace

namespace CloudStorage {

std::shared_ptr<CloudKeyValueStore> createDefaultStore()
{
    const char* setting = std::getenv("NXKIT_CLOUD_STORE");
    // The setting has three outcomes: "unavailable" gives no store, an unset or empty variable
    // gives the default path, and any other text is taken as the file's path.
    if (setting && std::strcmp(setting, "unavailable") == 0) {
        NX3::log(NX3::LogLevel::Info, "Cloud", "The cloud store is switched off (NXKIT_CLOUD_STORE)");
        return nullptr;
    }
    // a named file lets two data folders stand for two devices on one cloud
    const std::string path = setting && *setting ? std::string(setting) : CloudKeyValueStore::defaultPath();
    const std::string deviceKey = ZNative::toStdString(ZNative::getDeviceAndBundleId());
    return std::make_shared<CloudKeyValueStore>(path, deviceKey, CloudKeyValueStore::defaultSeenPath());
}

std::shared_ptr<CloudKeyValueStore> store()
{
    StoreSlot& slot = storeSlot();
    if (!slot.chosen) {
        slot.store = createDefaultStore();
        // Set even when the result is null, so a switched-off store is not tried again on every
        // call.
        slot.chosen = true;
    }
    return slot.store;
}

void setStore(std::shared_ptr<CloudKeyValueStore> store)
{
    // Null switches the cloud off. Setting a store before the first use also keeps the default one
    // from being created.
    storeSlot().store = std::move(store);
    storeSlot().chosen = true;
}

bool isAvailable()
{
    return store() != nullptr;
}

void setDelegate(CloudStorageDelegate* delegate)
{
    // The observer is made only if a store is there at this moment; the delegate is stored either
    // way and is not owned.
    if (isAvailable())
        AppleCloudStorage::createOnce();
    g_delegate = delegate;
}

CloudStorageDelegate* delegate()
{
    return g_delegate;
}

ZDictionary* readProgress()
{
    const std::shared_ptr<CloudKeyValueStore> current = store();
    return current ? ZNative::toZDictionary(current->dictionaryForKey(kProgressKey)) : nullptr;
}

void writeProgress(const ZDictionary* progress)
{
    writeKey(kProgressKey, ZNative::toPropertyValue(progress));
}

ZDictionary* readDeviceData()
{
    const std::shared_ptr<CloudKeyValueStore> current = store();
    if (!current)
        return nullptr;
    // Kept in a local variable because entries points into it.
    const PropertyValue devices = current->dictionaryForKey(kDevicesKey);
    const PropertyValue::Dictionary* entries = devices.dictionaryValue();
    if (!entries)
        return nullptr;
    const auto entry = entries->find(current->deviceKey());
    return entry == entries->end() ? nullptr : ZNative::toZDictionary(entry->second);
}

void writeDeviceData(const ZDictionary* data)
{
    const std::shared_ptr<CloudKeyValueStore> current = store();
    if (!current)
        return;
    if (!data) {
        NX3::log(NX3::LogLevel::Error, "Cloud", "No device data to write; the cloud entry is left as it is");
        return;
    }
    // The dictionary is written as a whole, so the other devices' entries are copied first. If it
    // holds A and B and this device is B, A goes back unchanged and B is replaced. With nothing
    // stored, it starts out empty.
    const PropertyValue stored = current->dictionaryForKey(kDevicesKey);
    PropertyValue::Dictionary devices;
    if (const PropertyValue::Dictionary* entries = stored.dictionaryValue())
        devices = *entries;
    devices[current->deviceKey()] = ZNative::toPropertyValue(data);
    writeKey(kDevicesKey, PropertyValue(std::move(devices)));
}

void clear()
{
    const std::shared_ptr<CloudKeyValueStore> current = store();
    if (!current)
        return;
    // Both keys are overwritten before a single synchronize, where writeKey would synchronize
    // after each.
    current->setDictionary(kProgressKey, PropertyValue());
    current->setDictionary(kDevicesKey, PropertyValue());
    current->synchronize();
}

} // namespace CloudStorage
