#pragma once

#include <memory>

class CloudStorageDelegate;
class ZDictionary;

namespace NX3::Host {
class CloudKeyValueStore;
}

/// The two cloud dictionaries: "GAME_PROGRESS", the merged progress, and
/// "SUPERPOWERS_PREFS", one entry per device key. Every operation does nothing
/// (and reads answer null) while the store is unavailable. Main thread.
namespace CloudStorage {

/// The store in use: createDefaultStore's, made on first use, unless replaced.
std::shared_ptr<NX3::Host::CloudKeyValueStore> store();
/// This device's store, keyed by getDeviceAndBundleId: at the path
/// NXKIT_CLOUD_STORE names, else at the default path; null (the store is
/// unavailable) when the environment sets NXKIT_CLOUD_STORE=unavailable. It
/// remembers in the data folder which cloud file it last saw.
std::shared_ptr<NX3::Host::CloudKeyValueStore> createDefaultStore();
/// Replaces the store (null: unavailable). A second store on the same file
/// with another device key stands for another device.
void setStore(std::shared_ptr<NX3::Host::CloudKeyValueStore> store);

bool isAvailable();
/// Creates the change observer on first use, then keeps the delegate (not owned).
void setDelegate(CloudStorageDelegate* delegate);
/// The delegate that hears external changes, or null.
CloudStorageDelegate* delegate();

/// Autoreleased "GAME_PROGRESS", or null.
ZDictionary* readProgress();
/// Replaces "GAME_PROGRESS" as a whole and synchronises.
void writeProgress(const ZDictionary* progress);
/// Autoreleased entry of this device in "SUPERPOWERS_PREFS", or null.
ZDictionary* readDeviceData();
/// Sets this device's entry in "SUPERPOWERS_PREFS"; the other devices' entries stay.
void writeDeviceData(const ZDictionary* data);
/// Removes both dictionaries and synchronises.
void clear();

} // namespace CloudStorage
