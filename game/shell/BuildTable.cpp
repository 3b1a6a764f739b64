#include "game/shell/BuildTable.h"

#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/DeviceInformation.h"

// Settings entries start empty; applyBuildSettings points them at its own copies.
const char* buildTable[BUILD_TABLE_SIZE] = {
    "",
    "", "",
    "",
    "", "", "", "", "", "",
    "", "mok-sponsorship", "", "",
    "",
    "AppleAppStore",
    "",
    // stored item keys carry the bundle id, so it is committed and never changes
    "org.nxkit.mok2",
    "org.nxkit.mok2",
    "", "",
    "mok2_f2p", "mok2_f2p_hd",
    "en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru",
    "175530",
    "", "",
    nullptr, nullptr,
};

bool isTabletModel()
{
    const ZString* model = ZNative::getDeviceModel();
    return model && model->getUtf8String().find("iPad") != std::string::npos;
}

const char* deviceBuildEntry(int phoneEntry)
{
    return buildTable[phoneEntry + (isTabletModel() ? 1 : 0)];
}
