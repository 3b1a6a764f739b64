/*
 * Shows the running offer's popup at the map's entry if the registered State finds it due; a null
 * result means that nothing was shown.
 */
#include "game/features/personaloffer/popup/MapEntry.h"

#include "game/features/personaloffer/State.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "nxkit/core/Services.h"

namespace mok2::personaloffer {

::Popup* MapEntry::showIfDue(int32_t placement)
{
    const auto state = NX3::Services::instance()->get<State>();
    if (!state || !state->shouldShowPopup())
        return nullptr;
    return showPopup(placement);
}

} // namespace mok2::personaloffer
