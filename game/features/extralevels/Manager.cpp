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

} // namespace mok2::extralevels
