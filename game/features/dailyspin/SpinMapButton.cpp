/*
 * Links the map to the spin feature: the factory makes the button, a new wheel view is the screen,
 * and the exits go unused.
 */
#include "game/features/dailyspin/SpinMapButton.h"

#include "game/features/dailyspin/SpinButton.h"
#include "game/features/dailyspin/SpinButtonFactory.h"
#include "game/features/dailyspin/SpinToWinView.h"

namespace mok2::dailyspin {

BaseElement* SpinMapButton::createButton(int32_t id, ButtonDelegate* delegate)
{
    return createSpinButton(id, delegate);
}

View* SpinMapButton::createScreen(const MapScreenExits&)
{
    return SpinToWinView::create();
}

} // namespace mok2::dailyspin
