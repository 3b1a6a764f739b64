/*
 * Links the level code to the rate prompt. The State is looked up anew in the service locator at
 * each call, so without one postponing does nothing and the due check answers false.
 */
#include "game/features/rateme/LevelPrompt.h"

#include "game/features/rateme/Popup.h"
#include "game/features/rateme/State.h"
#include "game/shell/GameProgress.h"
#include "nxkit/core/Services.h"

namespace mok2::rateme {

void postponePopupForWonLevel()
{
    if (const auto state = NX3::Services::instance()->get<State>())
        state->postponePopup();
}

bool isPopupDue()
{
    const auto state = NX3::Services::instance()->get<State>();
    return state && state->shouldShowPopup();
}

void showPopupForCurrentLevel(std::function<void()> onEnd)
{
    const LevelRef current = getCurrentPackAndLevel();
    Popup::create(current.pack, current.level)->setOnDestroy(std::move(onEnd))->show();
}

} // namespace mok2::rateme
