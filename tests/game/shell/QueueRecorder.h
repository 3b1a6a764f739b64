#pragma once

#include "nxkit/app/ResourceMgr.h"

#include <set>
#include <vector>

/// A resource manager that records what is queued; "loaded" is whatever the test says.
class QueueRecorder : public ResourceMgr {
public:
    bool isResourceLoaded(int64_t resource) override { return loadedSet.count(resource) != 0; }
    void addToQueue(int64_t resource) override { queued.push_back(resource); }

    std::set<int64_t> loadedSet;
    std::vector<int64_t> queued;
};
