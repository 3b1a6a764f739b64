#pragma once

#include <cstdint>
#include <vector>

class ResourceMgr;

/// Adds the group's members that are neither loaded nor queued yet to the manager's queue: a resource two
/// screens share is loaded once.
void queueResourceGroup(ResourceMgr* manager, const std::vector<int64_t>& group);
/// Resets the queue, queues the group and loads it on the calling thread at once.
void loadResourceGroupNow(ResourceMgr* manager, const std::vector<int64_t>& group);
/// The same, but its textures decode and upload at their first bind: for art a screen may never draw.
void loadResourceGroupAhead(ResourceMgr* manager, const std::vector<int64_t>& group);
/// Unloads the members, last first.
void unloadResourceGroup(ResourceMgr* manager, const std::vector<int64_t>& group);
/// The application's resource manager; null before it exists.
ResourceMgr* currentResourceMgr();
