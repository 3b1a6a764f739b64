#pragma once

#include <cstdint>

/// Told of a loading sequence's progress. The background loader calls it on
/// its own thread, so an implementation must be thread-safe.
class ResourceMgrDelegate {
public:
    virtual ~ResourceMgrDelegate() = default;
    virtual void onResourceLoaded(int64_t resource) = 0;
    virtual void onAllResourcesLoaded() = 0;
};
