/*
 * Puts one won level into a cloud file under one device name, then reopens the same file under
 * another name, so that tests find progress made elsewhere.
 */
#pragma once

#include "game/online/Mok2CloudAccessor.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/core/StoreTestFolder.h"

#include <memory>
#include <string>

/// A cloud file that another device filled: level 1-2 won there, not here. This device reads it from now on.
inline void useCloudFilledElsewhere()
{
    const std::string file = (freshTestFolder() / "cloud-kvs.nxps").string();
    CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(file, "device-A"));
    ZDictionary* progress = ZDictionary::create();
    // statusKey counts from zero, so (0, 1) is level 1-2.
    progress->setObjectForKey(ZNumber::numberWithLongLong(0x3),
                              ZString::createWithStdString(Mok2ProgressCloudData::statusKey(0, 1)));
    CloudStorage::writeProgress(progress);
    // The same file under a new device name: to device-B, the entry written above is another
    // device's.
    CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(file, "device-B"));
    Mok2CloudAccessor::instance();
}
