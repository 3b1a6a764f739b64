/*
 * Connects the map to the extra-levels manager: it fetches the current event's button or screen
 * and wires its callbacks to the map. Without services, a manager or a current event, the creating
 * methods return null and the questions answer false.
 */
#include "game/features/extralevels/MapEventButton.h"

#include "game/features/extralevels/EventView.h"
#include "game/features/extralevels/Manager.h"
#include "game/features/extralevels/MapButton.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <utility>

namespace mok2::extralevels {

MapEventButton::MapEventButton(std::weak_ptr<NX3::Services> services)
    : services(std::move(services))
{
}

std::shared_ptr<Manager> MapEventButton::manager() const
{
    // Locking the weak reference keeps the services alive during the lookup, and the returned
    // shared pointer then keeps the manager alive for the caller's whole method.
    const auto held = services.lock();
    return held ? held->get<Manager>() : nullptr;
}

AnimatedMapButton* MapEventButton::createButton(int32_t id, ButtonDelegate* delegate)
{
    const auto events = manager();
    MapButton* button = events ? events->createCurrentEventMapButton() : nullptr;
    // The press handler keeps the raw delegate pointer, so the delegate must outlive the button or
    // at least its last press.
    if (button && delegate)
        button->onPress = [delegate, id] { delegate->onButtonPressed(id); };
    return button;
}

View* MapEventButton::createScreen(const MapScreenExits& exits)
{
    const auto events = manager();
    EventView* screen = events ? events->createCurrentEventView() : nullptr;
    if (!screen)
        return nullptr;
    screen->onLevelChosen = exits.levelChosen;
    screen->onClosed = exits.closed;
    return screen;
}

bool MapEventButton::shouldAnimateMapButton()
{
    const auto events = manager();
    return events && events->shouldAnimateMapButton();
}

bool MapEventButton::shouldShowMapButtonTutorial()
{
    const auto events = manager();
    return events && events->shouldShowMapButtonTutorial();
}

void MapEventButton::markScreenReopened()
{
    if (const auto events = manager())
        events->screenReopened = true;
}

} // namespace mok2::extralevels
