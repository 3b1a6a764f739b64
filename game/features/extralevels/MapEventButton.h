#pragma once

#include "game/map/screen/MapButtonProvider.h"

#include <memory>

namespace NX3 {
class Services;
}

namespace mok2::extralevels {

class Manager;

/// The current event's button on the map and its screen of levels. Asks the services for the manager at every
/// call, so the map follows whichever manager they hold now.
class MapEventButton : public MapEventButtonProvider {
public:
    explicit MapEventButton(std::weak_ptr<NX3::Services> services);

    AnimatedMapButton* createButton(int32_t id, ButtonDelegate* delegate) override;
    View* createScreen(const MapScreenExits& exits) override;
    bool shouldAnimateMapButton() override;
    bool shouldShowMapButtonTutorial() override;
    void markScreenReopened() override;

private:
    std::shared_ptr<Manager> manager() const;

    std::weak_ptr<NX3::Services> services;
};

} // namespace mok2::extralevels
