#pragma once

#include "game/online/Mok2CloudDataChunk.h"

#include <memory>
#include <string>
#include <vector>

namespace mok2::extralevels {

class IEvent;
class Manager;

/// One event's share of the cloud save: its four flags (1 or 0) and the status
/// words of its 15 levels. Applying resets the event first, so a key the
/// dictionary lacks stays reset.
class IEventCloudDataChunk : public Mok2CloudDataChunk {
public:
    /// The event must outlive the chunk (the Manager keeps its events for good).
    explicit IEventCloudDataChunk(IEvent& event);

    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;

    /// "EXTRA_LEVEL_STATUS__<pack>_<level>".
    static std::string levelKey(int32_t pack, int32_t level);

private:
    IEvent& event;
};

/// Every event's share, in registration order. The events are those of the Manager
/// registered at each call: the cloud save outlives a Manager let go and made again.
class CloudDataChunk : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;

private:
    /// One share per event of the registered Manager (none without one); the Manager is held with them.
    struct Shares {
        std::shared_ptr<Manager> manager;
        std::vector<IEventCloudDataChunk> events;
    };
    static Shares shares();
};

} // namespace mok2::extralevels
