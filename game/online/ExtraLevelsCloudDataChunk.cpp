/*
 * Carries the extra levels' state between the device and flat dictionaries of numbers that can be
 * merged key by key. The outer chunk passes each call to one inner chunk per event and joins their
 * results in a single dictionary. Collecting writes every key, merging keeps the keys that at
 * least one side has, and applying resets an event before writing.
 */
#include "game/online/ExtraLevelsCloudDataChunk.h"

#include "game/features/extralevels/Manager.h"
#include "game/online/CloudValues.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

namespace mok2::extralevels {

IEventCloudDataChunk::IEventCloudDataChunk(IEvent& event)
    : event(event)
{
}

std::string IEventCloudDataChunk::levelStatusKey(int32_t pack, int32_t level)
{
    // The underscore between the numbers keeps keys apart: pack 1, level 12 gives "1_12" and pack
    // 11, level 2 gives "11_2", where plain joining would give "112" for both.
    return "EXTRA_LEVEL_STATUS__" + std::to_string(pack) + "_" + std::to_string(level);
}

ZDictionary* IEventCloudDataChunk::merge(ZDictionary* a, ZDictionary* b)
{
    // only what either side holds, as every chunk merges
    ZDictionary* merged = ZDictionary::create();
    auto mergeKey = [&](const std::string& key, ZNumber* (*rule)(ZObject*, ZObject*)) {
        ZObject* first = CloudValues::find(a, key);
        ZObject* second = CloudValues::find(b, key);
        // When one side lacks the key, the rule is still called, with null for that side.
        if (first || second)
            CloudValues::append(merged, key, rule(first, second));
    };
    for (const char* flag : IEvent::kFlags)
        mergeKey(event.flagKey(flag), Mok2CloudAccessor::mergeBoolValues);
    for (int32_t level = 0; level < levelsPerEvent(); ++level)
        mergeKey(levelStatusKey(event.getPackId(), level), Mok2CloudAccessor::mergeLevelStatus);
    return merged;
}

ZDictionary* IEventCloudDataChunk::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const char* flag : IEvent::kFlags) {
        const std::string key = event.flagKey(flag);
        // An unset flag is written as 0 rather than left out, so a collected dictionary has all
        // the keys of its event.
        CloudValues::setInt(local, key, readPrefsBool(ZString::createWithStdString(key)) ? 1 : 0);
    }
    for (int32_t level = 0; level < levelsPerEvent(); ++level)
        CloudValues::setInt(local, levelStatusKey(event.getPackId(), level), getLevelRefStatus({event.getPackId(), level}));
    return local;
}

void IEventCloudDataChunk::apply(ZDictionary* values)
{
    // A flag or level that the dictionary lacks ends up as the reset leaves it, not at its earlier
    // value, so callers should pass the whole merged set.
    event.reset();
    for (const char* flag : IEvent::kFlags) {
        const std::string key = event.flagKey(flag);
        if (CloudValues::has(values, key))
            writePrefsBool(ZString::createWithStdString(key), CloudValues::readInt(values, key) != 0);
    }
    for (int32_t level = 0; level < levelsPerEvent(); ++level) {
        const std::string key = levelStatusKey(event.getPackId(), level);
        if (CloudValues::has(values, key))
            setLevelRefStatus({event.getPackId(), level}, static_cast<int32_t>(CloudValues::readInt(values, key)), true);
    }
}

const std::vector<std::unique_ptr<IEventCloudDataChunk>>& CloudDataChunk::eventChunks()
{
    // The pointer also marks the list as built. While the service is missing, each call looks
    // again; once it is found, the list stays fixed and later calls use the same chunks.
    if (!manager) {
        manager = NX3::Services::instance()->get<Manager>();
        for (IEvent* event : manager ? manager->getEvents() : std::vector<IEvent*>())
            chunks.push_back(std::make_unique<IEventCloudDataChunk>(*event));
    }
    return chunks;
}

ZDictionary* CloudDataChunk::merge(ZDictionary* local, ZDictionary* cloud)
{
    ZDictionary* merged = ZDictionary::create();
    for (const auto& chunk : eventChunks())
        CloudValues::appendAll(merged, chunk->merge(local, cloud));
    return merged;
}

ZDictionary* CloudDataChunk::collect()
{
    ZDictionary* local = ZDictionary::create();
    for (const auto& chunk : eventChunks())
        CloudValues::appendAll(local, chunk->collect());
    return local;
}

void CloudDataChunk::apply(ZDictionary* merged)
{
    // Each chunk gets the whole dictionary and picks out its own keys.
    for (const auto& chunk : eventChunks())
        chunk->apply(merged);
}

} // namespace mok2::extralevels
