#include "game/widgets/UpdateTickProvider.h"

std::set<UpdateTickProviderListener*>& UpdateTickProvider::getListeners()
{
    static std::set<UpdateTickProviderListener*> listeners;
    return listeners;
}

void UpdateTickProvider::addListener(UpdateTickProviderListener* listener)
{
    getListeners().insert(listener);
}

bool UpdateTickProvider::removeListener(UpdateTickProviderListener* listener)
{
    return getListeners().erase(listener) > 0;
}

void UpdateTickProvider::tick(float dt)
{
    // A listener's update may add or destroy others: walk a copy, but call only those still registered, since a
    // removed one may already be freed.
    const std::set<UpdateTickProviderListener*> snapshot = getListeners();
    for (UpdateTickProviderListener* listener : snapshot) {
        if (getListeners().count(listener))
            listener->update(dt);
    }
}
