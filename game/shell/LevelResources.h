#pragma once

#include <cstdint>
#include <vector>

class ResourceMgr;

/// Whether the level (pack, level) needs the resource, by the level resource table (row
/// pack × 24 + level). The ads-free build asks the pack form instead, so a pack's
/// resources are loaded for any of its levels. False for a negative pack or level and for
/// a row past the table's end.
bool isResourceUsedInLevel(int64_t resource, int32_t pack, int32_t level);
/// Whether any of the pack's 24 rows names the resource; the scan stops at the table's end.
bool isResourceUsedInPack(int64_t resource, int32_t pack);
/// Queues, in list order, each resource of the list that the level needs and that is not loaded.
void queueLevelResources(ResourceMgr* manager, const std::vector<int64_t>& resources, int32_t pack, int32_t level);
