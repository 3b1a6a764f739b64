#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "nxkit/core/Subscription.h"
#include "nxkit/core/TypeIndex.h"

namespace NX3 {

class Services;

namespace EventBusImplementation {

    /// Identity of one subscriber, kept by its subscription handle.
    class SubscriberId {
    public:
        virtual ~SubscriberId() = default;
    };

    /// The subscribers of one event type.
    class GenericSubscribersCollection {
    public:
        virtual ~GenericSubscribersCollection() = default;
        /// Removes a subscriber and hands its handler back, for the caller to let go once the
        /// repository is consistent again (its destruction may run arbitrary code).
        virtual std::shared_ptr<void> unsubscribe(const SubscriberId& id) = 0;
        /// True when the list has no nodes; nodes of removed subscribers still count.
        virtual bool isEmpty() const = 0;
    };

    /// Subscribers of event type E, newest first. A removed subscriber leaves an empty node while a
    /// dispatch runs; the outermost dispatch erases it.
    template <typename E>
    class SubscribersCollection : public GenericSubscribersCollection {
    public:
        using Handler = std::function<bool(const E&)>;
        using Subscribers = std::list<std::shared_ptr<Handler>>;

        /// A subscriber's node; list positions stay valid while other nodes come and go.
        class TypedSubscriberId : public SubscriberId {
        public:
            explicit TypedSubscriberId(typename Subscribers::iterator position)
                : position(position)
            {
            }
            typename Subscribers::iterator position;
        };

        /// Puts `handler` in front of the others.
        std::shared_ptr<SubscriberId> add(Handler handler)
        {
            subscribers.push_front(std::make_shared<Handler>(std::move(handler)));
            return std::make_shared<TypedSubscriberId>(subscribers.begin());
        }

        /// Calls every live handler, newest first; true when one of them returned true.
        bool post(const E& event)
        {
            ++nesting;
            bool handled = false;
            auto it = subscribers.begin();
            while (it != subscribers.end()) {
                if (!*it) {
                    it = nesting == 1 ? subscribers.erase(it) : std::next(it);
                    continue;
                }
                const auto next = std::next(it);
                // this copy keeps a handler that ends its own subscription alive until its call returns
                const std::shared_ptr<Handler> handler = *it;
                if ((*handler)(event)) {
                    handled = true;
                }
                it = next;
            }
            --nesting;
            return handled;
        }

        std::shared_ptr<void> unsubscribe(const SubscriberId& id) override
        {
            const auto position = static_cast<const TypedSubscriberId&>(id).position;
            std::shared_ptr<void> removed = std::move(*position); // leaves an empty node
            if (nesting == 0) {
                subscribers.erase(position);
            }
            return removed;
        }

        bool isEmpty() const override { return subscribers.empty(); }

    private:
        Subscribers subscribers;
        int32_t nesting = 0;
    };

    /// The collections of all event types, indexed by event type index.
    class SubscribersRepository {
    public:
        SubscribersRepository() = default;
        SubscribersRepository(const SubscribersRepository&) = delete;
        SubscribersRepository& operator=(const SubscribersRepository&) = delete;
        /// Deletes the collections from the highest index down.
        ~SubscribersRepository();

        /// The collection of E at `index`, created when missing.
        template <typename E>
        SubscribersCollection<E>& collectionFor(uint32_t index)
        {
            if (index >= collections.size()) {
                collections.resize(index + 1);
            }
            if (!collections[index]) {
                collections[index] = std::make_unique<SubscribersCollection<E>>();
            }
            return static_cast<SubscribersCollection<E>&>(*collections[index]);
        }

        /// The collection of E at `index`, or null; creates nothing.
        template <typename E>
        SubscribersCollection<E>* findCollection(uint32_t index)
        {
            if (index >= collections.size()) {
                return nullptr;
            }
            return static_cast<SubscribersCollection<E>*>(collections[index].get());
        }

        /// Removes one subscriber; deletes the collection when that left it without nodes.
        void unsubscribe(uint32_t index, const SubscriberId& id);

    private:
        std::vector<std::unique_ptr<GenericSubscribersCollection>> collections;
    };

} // namespace EventBusImplementation

/// Typed event bus: `post` calls the subscribers of the event's type synchronously, newest
/// first. Main thread only.
class EventBus {
public:
    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    /// Subscribes a handler that never reports the event as handled. An empty handler
    /// subscribes nothing and gives an empty handle.
    template <typename E>
    Subscription subscribeVoid(std::function<void(const E&)> handler)
    {
        if (!handler) {
            return {};
        }
        return subscribeBool<E>([handler = std::move(handler)](const E& event) {
            handler(event);
            return false;
        });
    }

    /// Subscribes a handler whose true result marks the event as handled. An empty handler
    /// subscribes nothing and gives an empty handle.
    template <typename E>
    Subscription subscribeBool(std::function<bool(const E&)> handler)
    {
        if (!handler) {
            return {};
        }
        const uint32_t index = eventTypeIndex<E>();
        return makeSubscription(index, repository->collectionFor<E>(index).add(std::move(handler)));
    }

    /// Dispatches `event`; true when at least one handler returned true.
    template <typename E>
    bool post(const E& event)
    {
        // held for the whole post, so a handler that lets the bus go does not pull the list away
        const std::shared_ptr<EventBusImplementation::SubscribersRepository> keep = repository;
        auto* collection = keep->findCollection<E>(eventTypeIndex<E>());
        return collection != nullptr && collection->post(event);
    }

private:
    Subscription makeSubscription(uint32_t index, std::shared_ptr<EventBusImplementation::SubscriberId> id) const;

    std::shared_ptr<EventBusImplementation::SubscribersRepository> repository;
};

/// Creates a bus and registers it in `services`, replacing any bus registered before.
void registerEventBus(const std::shared_ptr<Services>& services);

/// The bus registered in `services` (the process-wide locator by default); creates and
/// registers one when none is registered, so callers always get a live bus.
std::shared_ptr<EventBus> getEventBus(const std::shared_ptr<Services>& services);
std::shared_ptr<EventBus> getEventBus();
/// The process-wide bus when it is not the one `seen` holds, which then holds it; null for the same bus. Lets a
/// listener that lives as long as its bus subscribe once on each.
std::shared_ptr<EventBus> eventBusNotYetSeen(std::weak_ptr<EventBus>& seen);

} // namespace NX3
