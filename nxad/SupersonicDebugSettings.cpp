#include "nxad/SupersonicDebugSettings.h"

namespace nxad {

std::shared_ptr<SupersonicDebugSettings> SupersonicDebugSettings::instance() { return storedSettingsInstance<SupersonicDebugSettings>(); }

namespace {

// supersonicSettingsMade before the application starts, so the developer tools list it from the first frame
const auto supersonicSettingsMade = SupersonicDebugSettings::instance();

} // namespace

} // namespace nxad
