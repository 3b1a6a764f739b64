#include "game/features/extralevels/Manager.h"

namespace mok2::extralevels {

Manager::Manager()
    : events{std::make_shared<school::Event>(), std::make_shared<birthday::Event>()}
{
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
    if (&event == openForTesting)
        return true;
    if (event.isExpired() || !event.getConfiguration().isEnabled())
        return false;
    return event.getConfiguration().getMinCompletedLevels() <= getCompletedLevelsCount();
}

IEvent* Manager::getCurrentEvent() const
{
    for (const auto& event : events) {
        if (isOpen(*event) && !event->isCompleted())
            return event.get();
    }
    return nullptr;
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
