#include "nxad/SupersonicDebugSettings.h"

namespace nxad {

std::shared_ptr<SupersonicDebugSettings> SupersonicDebugSettings::instance()
{
    static const auto settings = std::make_shared<SupersonicDebugSettings>();
    return settings;
}

namespace {

// the developer tools list every network from the first frame on
const bool registered = [] {
    AdNetworkDebugSettingsStorage::instance()->addSettings(SupersonicDebugSettings::instance());
    return true;
}();

} // namespace

} // namespace nxad
