#pragma once

#include "game/online/Mok2CloudDataChunk.h"

#include <memory>
#include <string>
#include <vector>

namespace mok2::extralevels {

class IEvent;
class Manager;

/// One extra-levels event in the cloud: its four flags (0 or 1) and the status
/// words of its levels, under "EXTRA_LEVEL_STATUS__<pack>_<level>".
class IEventCloudDataChunk {
public:
    explicit IEventCloudDataChunk(IEvent& event);

    /// A flag set on either side stays set; level statuses merge as the progress's do.
    ZDictionary* merge(ZDictionary* a, ZDictionary* b);
    ZDictionary* collect();
    /// Resets the event, then writes what the dictionary holds of it.
    void apply(ZDictionary* values);
    IEvent& getState() { return event; }

    static std::string levelStatusKey(int32_t pack, int32_t level);

private:
    IEvent& event;
};

/// Every registered event's part, in registration order. The events come from the
/// extra-levels service, looked up at first use so that a chunk made before the
/// module started still finds them; without the service it holds nothing.
class CloudDataChunk : public Mok2CloudDataChunk {
public:
    ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) override;
    ZDictionary* collect() override;
    void apply(ZDictionary* merged) override;

private:
    const std::vector<std::unique_ptr<IEventCloudDataChunk>>& eventChunks();

    std::shared_ptr<Manager> manager;
    std::vector<std::unique_ptr<IEventCloudDataChunk>> chunks;
};

} // namespace mok2::extralevels
