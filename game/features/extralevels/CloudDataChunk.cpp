/*
 * Turns extra-level progress into flat dictionaries for the cloud save and back again. The outer
 * chunk makes one share for each of the manager's events, and each share handles its own event's
 * flags and level statuses. Collect reads the local values, merge joins a local and a cloud
 * dictionary, and apply writes a merged one back. The shares' results go into one common
 * dictionary, so keys of different events must differ.
 */
#include "game/features/extralevels/CloudDataChunk.h"

#include "game/features/extralevels/Manager.h"
#include "game/online/CloudValues.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace mok2::extralevels {

IEventCloudDataChunk::IEventCloudDataChunk(IEvent& event)
    : event(event)
{
}

std::string IEventCloudDataChunk::levelKey(int32_t pack, int32_t level)
{
    // Pack 2, level 13 gives "EXTRA_LEVEL_STATUS__2_13"; the underscore between the numbers keeps
    // pack 1, level 23 apart from pack 12, level 3. Collect, merge and apply must all build the
    // key here to find each other's values.
    return "EXTRA_LEVEL_STATUS__" + std::to_string(pack) + "_" + std::to_string(level);
}

ZDictionary* IEventCloudDataChunk::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    for (const char* flag : IEvent::flags()) {
        const std::string key = event.flagKey(flag);
        // A flag set on either side stays set: local 0 and cloud 1 give 1, so merging can't clear
        // one.
        const bool set = CloudValues::readInt(local, key) != 0 || CloudValues::readInt(cloud, key) != 0;
        CloudValues::setInt(merged, key, set ? 1 : 0);
    }
    for (const LevelRef& ref : event.getLevelRefs()) {
        const std::string key = levelKey(ref.pack, ref.level);
        CloudValues::setInt(merged, key,
                            Mok2ProgressCloudData::mergeStatus(CloudValues::readInt(local, key),
                                                               CloudValues::readInt(cloud, key)));
    }
    return merged;
}

ZDictionary* IEventCloudDataChunk::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const char* flag : IEvent::flags()) {
        const std::string key = event.flagKey(flag);
        CloudValues::setInt(local, key, readPrefsBool(ZString::createWithStdString(key)) ? 1 : 0);
    }
    for (const LevelRef& ref : event.getLevelRefs())
        CloudValues::setInt(local, levelKey(ref.pack, ref.level), getLevelRefStatus(ref));
    return local;
}

void IEventCloudDataChunk::apply(ZDictionary* merged)
{
    // the cloud save always applies a full merged dictionary, so a reset loses nothing
    event.reset();
    for (const char* flag : IEvent::flags()) {
        const std::string key = event.flagKey(flag);
        // A key missing from the dictionary is skipped, which leaves the flag as the reset above
        // left it.
        if (CloudValues::has(merged, key))
            writePrefsBool(ZString::createWithStdString(key), CloudValues::readInt(merged, key) != 0);
    }
    for (const LevelRef& ref : event.getLevelRefs()) {
        const std::string key = levelKey(ref.pack, ref.level);
        if (CloudValues::has(merged, key))
            setLevelRefStatus(ref, static_cast<int32_t>(CloudValues::readInt(merged, key)), true);
    }
}

CloudDataChunk::Shares CloudDataChunk::shares()
{
    Shares shares{NX3::Services::instance()->get<Manager>(), {}};
    // Without a manager the list stays empty: merge and collect then return empty dictionaries and
    // apply changes nothing.
    if (shares.manager) {
        for (IEvent* event : shares.manager->getEvents())
            shares.events.emplace_back(*event);
    }
    return shares;
}

ZDictionary* CloudDataChunk::merge(ZDictionary* local, ZDictionary* cloud)
{
    // a missing side reads as all zero, which merges to the other side's values
    ZDictionary* merged = ZDictionary::create();
    Shares current = shares();
    // Each share receives both whole dictionaries and reads only the keys of its own event, so
    // they need no splitting beforehand.
    for (IEventCloudDataChunk& chunk : current.events)
        merged->addEntriesFromDictionary(chunk.merge(local, cloud));
    return merged;
}

ZDictionary* CloudDataChunk::collect()
{
    ZDictionary* local = ZDictionary::create();
    Shares current = shares();
    for (IEventCloudDataChunk& chunk : current.events)
        local->addEntriesFromDictionary(chunk.collect());
    return local;
}

void CloudDataChunk::apply(ZDictionary* merged)
{
    Shares current = shares();
    // Each share resets its own event just before writing it, so the events are replaced one after
    // another.
    for (IEventCloudDataChunk& chunk : current.events)
        chunk.apply(merged);
}

} // namespace mok2::extralevels
