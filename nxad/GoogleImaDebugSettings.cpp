#include "nxad/GoogleImaDebugSettings.h"

namespace nxad {

std::shared_ptr<GoogleImaDebugSettings> GoogleImaDebugSettings::instance() { return storedSettingsInstance<GoogleImaDebugSettings>(); }

namespace {

// made before the application starts, so the developer tools list it from the first frame
const auto made = GoogleImaDebugSettings::instance();

} // namespace

} // namespace nxad
