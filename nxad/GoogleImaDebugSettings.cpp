#include "nxad/GoogleImaDebugSettings.h"

namespace nxad {

std::shared_ptr<GoogleImaDebugSettings> GoogleImaDebugSettings::instance()
{
    static const auto settings = std::make_shared<GoogleImaDebugSettings>();
    return settings;
}

namespace {

// the developer tools list every network from the first frame on
const bool registered = [] {
    AdNetworkDebugSettingsStorage::instance()->addSettings(GoogleImaDebugSettings::instance());
    return true;
}();

} // namespace

} // namespace nxad
