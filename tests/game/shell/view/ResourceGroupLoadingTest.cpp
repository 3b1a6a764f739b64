#include "game/shell/view/ResourceGroupLoading.h"

#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

/// Makes a small data object for any number and counts how often each was made.
class CountingMgr : public ResourceMgr {
public:
    ZObject* loadResource(int64_t resource, bool) override
    {
        ++made[resource];
        ZData* data = ZData::create();
        data->retain();
        loaded[resource] = data;
        return data;
    }
    bool isResourceLoaded(int64_t resource) override { return loaded.count(resource) != 0; }
    void dealloc() override
    {
        for (auto& [resource, data] : loaded)
            data->release();
        ResourceMgr::dealloc();
    }

    std::map<int64_t, int> made;
    std::map<int64_t, ZData*> loaded;
};

struct QueueCase {
    const char* name;
    std::vector<int64_t> loadedBefore;
    std::vector<std::vector<int64_t>> groups;
    std::map<int64_t, int> made;
};

} // namespace

// Screens queue their groups one after another: a member two groups share, or one listed twice, is made once,
// and one already loaded is not made again; the queue still reports all of it loaded.
TEST(ResourceGroupLoadingTest, AQueuedOrLoadedMemberIsNotQueuedAgain)
{
    const QueueCase cases[] = {
        {"two groups share a member", {}, {{1, 2, 3}, {3, 4}}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"one group lists a member twice", {}, {{5, 6, 5}}, {{5, 1}, {6, 1}}},
        {"a member is loaded already", {7}, {{7, 8}}, {{7, 1}, {8, 1}}},
        {"the same group twice", {}, {{9, 10}, {9, 10}}, {{9, 1}, {10, 1}}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* manager = new CountingMgr();
        manager->init();
        for (int64_t resource : c.loadedBefore)
            manager->loadResource(resource, false);
        manager->resetQueue();
        for (const std::vector<int64_t>& group : c.groups)
            queueResourceGroup(manager, group);
        manager->loadQueued(false);
        EXPECT_EQ(manager->made, c.made);
        EXPECT_EQ(manager->getLoadingProgress(), 100.0f);
        EXPECT_TRUE(manager->isQueueLoaded());
        manager->release();
        ZAutoreleasePool::drain();
    }
}
