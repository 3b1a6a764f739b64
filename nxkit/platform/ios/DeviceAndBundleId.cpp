/*
 * Builds the key from the process-wide UUID, so it stays the same across restarts only while
 * DeviceUUID can keep its file.
 */
#include "nxkit/platform/ios/DeviceAndBundleId.h"

#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceUUID.h"

namespace ZNative {

ZString* getDeviceAndBundleId()
{
    return ZString::format("%1_%2", DeviceUUID::getUUID(), NX3::getBundleIdentifier());
}

} // namespace ZNative
