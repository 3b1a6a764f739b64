#pragma once

#include "game/features/extralevels/IEvent.h"

#include <memory>
#include <utility>
#include <vector>

namespace mok2::extralevels {

/// The extra-levels service: the school event, then the birthday event. Both are
/// expired in this build, so no event is current unless a test opens one. Making one
/// installs the progress's view of the events the services hold (`ExtraLevelPacks`).
class Manager {
public:
    Manager();
    /// Over the given events, in this order (tests).
    explicit Manager(std::vector<std::shared_ptr<IEvent>> events);

    /// Plain pointers to the events, in registration order.
    std::vector<IEvent*> getEvents() const;
    /// The first event that is not expired, not completed, enabled (or enabled by
    /// default) and reached by the player's completed levels; null when none is.
    IEvent* getCurrentEvent() const;
    bool hasCurrentEvent() const { return getCurrentEvent() != nullptr; }
    /// Whether an event plays the levels of that pack.
    bool hasEvent(int32_t packId) const;
    /// The current event's map button has not appeared yet; false without one.
    bool shouldAnimateMapButton() const;
    /// The current event's map-button tutorial is due; false without one.
    bool shouldShowMapButtonTutorial() const;
    /// The current event's screen and map button; null without a current event or when it has none.
    EventView* createCurrentEventView() const;
    MapButton* createCurrentEventMapButton() const;
    /// Clears the reopened flag and resets every event.
    void resetAllEvents();

    /// Set by the map when it reopens the event screen.
    bool screenReopened = false;

    /// Tests only: one more event after the registered ones.
    void addEventForTesting(std::shared_ptr<IEvent> event) { events.push_back(std::move(event)); }
    /// Tests only: this event counts as open, enabled and reachable (null: none does).
    void setCurrentEventForTesting(IEvent* event) { openForTesting = event; }

private:
    bool isOpen(IEvent& event) const;

    std::vector<std::shared_ptr<IEvent>> events;
    IEvent* openForTesting = nullptr;
};

} // namespace mok2::extralevels
