#include "nxad/GoogleImaDebugSettings.h"

namespace nxad {

std::shared_ptr<GoogleImaDebugSettings> GoogleImaDebugSettings::instance() { return storedSettingsInstance<GoogleImaDebugSettings>(); }

namespace {

// imaSettingsMade before the application starts, so the developer tools list it from the first frame
const auto imaSettingsMade = GoogleImaDebugSettings::instance();

} // namespace

} // namespace nxad
