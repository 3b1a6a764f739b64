/*
 * Owns the events and picks the current one by testing them in order, and the map's queries all go
 * through that choice. Nothing about the choice is cached, so a completed level, a new
 * configuration or a reset takes effect at the next call. Constructing a manager also gives the
 * game progress a pack list that is looked up through the services.
 */
#include "game/features/extralevels/Manager.h"

#include "game/shell/ExtraLevelPacks.h"
#include "nxkit/core/Services.h"

namespace mok2::extralevels {

namespace {

// asks the services at every call, so the progress sees whichever manager they hold now
class RegisteredEventPacks : public ExtraLevelPacks {
public:
    std::vector<int32_t> getEventPacks() const override
    {
        std::vector<int32_t> packs;
        if (const auto manager = NX3::Services::instance()->get<Manager>()) {
            for (const IEvent* event : manager->getEvents())
                packs.push_back(event->getPackId());
        }
        return packs;
    }

    int32_t getLevelsPerEvent() const override { return levelsPerEvent(); }
};

// a manager must exist before the services can hold one: the first one made installs the packs
void installRegisteredEventPacks()
{
    // Static because only its address is handed over. It holds no manager, so later managers can
    // install the same object again.
    static const RegisteredEventPacks packs;
    installExtraLevelPacks(&packs);
}

} // namespace

Manager::Manager()
    : Manager({std::make_shared<school::Event>(), std::make_shared<birthday::Event>()})
{
}

Manager::Manager(std::vector<std::shared_ptr<IEvent>> events)
    : events(std::move(events))
{
    installRegisteredEventPacks();
}

std::vector<IEvent*> Manager::getEvents() const
{
    std::vector<IEvent*> list;
    for (const auto& event : events)
        list.push_back(event.get());
    return list;
}

bool Manager::isOpen(IEvent& event) const
{
    // The event opened for testing skips the expiry, configuration and level-count checks, but its
    // completed flag still closes it.
    if (&event == openForTesting)
        return !event.isCompleted();
    // Tested before the configuration is touched, so an expired or completed event does not create
    // and register one here.
    if (event.isExpired() || event.isCompleted())
        return false;
    if (!event.getConfiguration().isEnabled() && !event.isEnabledByDefault())
        return false;
    // The threshold is inclusive: with the default of 3, a player with 2 completed levels is
    // refused and one with 3 is let in.
    return getCompletedLevelsCount() >= event.getConfiguration().getMinCompletedLevels();
}

IEvent* Manager::getCurrentEvent() const
{
    // When several events are open, the earliest registered one wins; the next takes over once
    // that one closes.
    for (const auto& event : events) {
        if (isOpen(*event))
            return event.get();
    }
    return nullptr;
}

bool Manager::hasEvent(int32_t packId) const
{
    for (const auto& event : events) {
        if (event->getPackId() == packId)
            return true;
    }
    return false;
}

bool Manager::shouldAnimateMapButton() const
{
    const IEvent* event = getCurrentEvent();
    return event && event->shouldAnimateMapButton();
}

bool Manager::shouldShowMapButtonTutorial() const
{
    IEvent* event = getCurrentEvent();
    return event && event->shouldShowMapButtonTutorial();
}

EventView* Manager::createCurrentEventView() const
{
    IEvent* event = getCurrentEvent();
    return event ? event->createView() : nullptr;
}

MapButton* Manager::createCurrentEventMapButton() const
{
    IEvent* event = getCurrentEvent();
    return event ? event->createMapButton() : nullptr;
}

void Manager::resetAllEvents()
{
    screenReopened = false;
    for (const auto& event : events)
        event->reset();
}

} // namespace mok2::extralevels
