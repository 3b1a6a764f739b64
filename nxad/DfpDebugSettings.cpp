#include "nxad/DfpDebugSettings.h"

namespace nxad {

std::shared_ptr<DfpDebugSettings> DfpDebugSettings::instance()
{
    static const auto settings = std::make_shared<DfpDebugSettings>();
    return settings;
}

namespace {

// the developer tools list every network from the first frame on
const bool registered = [] {
    AdNetworkDebugSettingsStorage::instance()->addSettings(DfpDebugSettings::instance());
    return true;
}();

} // namespace

} // namespace nxad
