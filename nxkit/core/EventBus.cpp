/*
 * Finds or creates a locator's event bus and carries out the end of a subscription. A bus holds
 * its repository by shared pointer; a handle keeps a weak one, the event type's index and the
 * subscriber's id, which lead back to the right collection. Destroying handlers may run arbitrary
 * code, so things leave the vector before they die.
 */
#include "nxkit/core/EventBus.h"

#include "nxkit/core/Services.h"

namespace NX3 {

namespace EventBusImplementation {

    SubscribersRepository::~SubscribersRepository()
    {
        // The weak pointers in the handles have expired by now, so a subscription released by a
        // dying handler does nothing here.
        while (!collections.empty()) {
            std::unique_ptr<GenericSubscribersCollection> last = std::move(collections.back());
            collections.pop_back();
        }
    }

    void SubscribersRepository::unsubscribe(uint32_t index, const SubscriberId& id)
    {
        if (index >= collections.size() || !collections[index]) {
            return;
        }
        const std::shared_ptr<void> removedHandler = collections[index]->unsubscribe(id);
        std::unique_ptr<GenericSubscribersCollection> emptied;
        // During a dispatch the removed subscriber's node stays in the list, so this is false and
        // the collection running the post is not deleted under it.
        if (collections[index]->isEmpty()) {
            emptied = std::move(collections[index]);
        }
        // the emptied collection and the handler die here, after the repository is consistent
    }

} // namespace EventBusImplementation

EventBus::EventBus()
    : repository(std::make_shared<EventBusImplementation::SubscribersRepository>())
{
}

Subscription EventBus::makeSubscription(uint32_t index, std::shared_ptr<EventBusImplementation::SubscriberId> id) const
{
    // weak, so handles may outlive the bus
    std::weak_ptr<EventBusImplementation::SubscribersRepository> weakRepository = repository;
    return Subscription([index, id = std::move(id), weakRepository = std::move(weakRepository)] {
        if (const auto locked = weakRepository.lock()) {
            locked->unsubscribe(index, *id);
        }
    });
}

void registerEventBus(const std::shared_ptr<Services>& services) { services->set(std::make_shared<EventBus>()); }

std::shared_ptr<EventBus> getEventBus(const std::shared_ptr<Services>& services)
{
    if (auto bus = services->get<EventBus>()) {
        return bus;
    }
    registerEventBus(services);
    return services->get<EventBus>();
}

std::shared_ptr<EventBus> getEventBus() { return getEventBus(Services::instance()); }

std::shared_ptr<EventBus> eventBusNotYetSeen(std::weak_ptr<EventBus>& seen)
{
    std::shared_ptr<EventBus> bus = getEventBus();
    // An expired `seen` locks to null, which never equals the live bus.
    if (seen.lock() == bus)
        return nullptr;
    seen = bus;
    return bus;
}

} // namespace NX3
