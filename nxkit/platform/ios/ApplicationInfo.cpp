/*
 * Gives a fixed version string, asks the host to quit and forwards the cloud check;
 * exitApplication returns to its caller, which must expect to run on until the frame ends.
 */
#include "nxkit/platform/ios/ApplicationInfo.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HostQuit.h"
#include "nxkit/platform/ios/CloudStorage.h"

namespace ZNative {

ZString* getAppVersion()
{
    return ZString::createWithUtf8("1.0.0");
}

void exitApplication()
{
    NX3::log(NX3::LogLevel::Info, "ZNative", "Exit requested: the application ends after this frame");
    NX3::Host::requestQuit();
}

bool isCloudKeyValueStoreAvailable()
{
    return CloudStorage::isAvailable();
}

} // namespace ZNative
