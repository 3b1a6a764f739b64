#include "nxad/DfpDebugSettings.h"

namespace nxad {

std::shared_ptr<DfpDebugSettings> DfpDebugSettings::instance() { return storedSettingsInstance<DfpDebugSettings>(); }

namespace {

// dfpSettingsMade before the application starts, so the developer tools list it from the first frame
const auto dfpSettingsMade = DfpDebugSettings::instance();

} // namespace

} // namespace nxad
