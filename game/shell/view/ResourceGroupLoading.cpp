/*
 * Loads and unloads lists of resources through the manager's single queue. A null manager makes
 * the group functions do nothing.
 */
#include "game/shell/view/ResourceGroupLoading.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"

void queueResourceGroup(ResourceMgr* manager, const std::vector<int64_t>& group)
{
    if (!manager)
        return;
    // The queue is asked again for each member, so a duplicate is added once: with 8 already
    // loaded, {5, 5, 8} queues only 5.
    for (int64_t resource : group)
        if (!manager->isResourceLoaded(resource) && !manager->isQueued(resource))
            manager->addToQueue(resource);
}

namespace {

void loadResourceGroup(ResourceMgr* manager, const std::vector<int64_t>& group, bool uploadNow)
{
    if (!manager)
        return;
    // Drops requests left from earlier, so the load below covers this group alone.
    manager->resetQueue();
    queueResourceGroup(manager, group);
    manager->loadQueued(uploadNow);
}

} // namespace

void loadResourceGroupNow(ResourceMgr* manager, const std::vector<int64_t>& group)
{
    loadResourceGroup(manager, group, true);
}

void loadResourceGroupAhead(ResourceMgr* manager, const std::vector<int64_t>& group)
{
    loadResourceGroup(manager, group, false);
}

void unloadResourceGroup(ResourceMgr* manager, const std::vector<int64_t>& group)
{
    if (!manager)
        return;
    // Reverse order lets a resource go before those listed ahead of it.
    for (auto it = group.rbegin(); it != group.rend(); ++it)
        manager->unloadResource(*it);
}

ResourceMgr* currentResourceMgr()
{
    return NX::Application::instance()->getResourceMgr();
}
