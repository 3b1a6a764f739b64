#include "game/features/customization/Configuration.h"

#include "game/shell/PreferenceValues.h"
#include "nxkit/core/ZString.h"

#include <iterator>

namespace mok2::customization {

namespace {

const char* const kContentPreferences[] = {"PREFS_CHRISTMAS_HAT", "PREFS_EASTER_CONTENT", "PREFS_BACK_TO_SCHOOL_CONTENT"};

} // namespace

bool Configuration::isContentActive(int kind) const
{
    if (kind < 0 || kind >= static_cast<int>(std::size(kContentPreferences)))
        return false;
    return readPrefsBool(ZString::createWithUtf8(kContentPreferences[kind]));
}

} // namespace mok2::customization
