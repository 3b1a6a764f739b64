/*
 * Ties the loading of a list of resources to the life of one element. Initialisation queues what
 * is not yet loaded and notes it in `loadedHere`; `dealloc` unloads from that list alone, so
 * resources others had loaded stay.
 */
#include "game/widgets/TemporaryResourcesElement.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"

namespace {

ResourceMgr* resources()
{
    return NX::Application::instance()->getResourceMgr();
}

} // namespace

TemporaryResourcesElement* TemporaryResourcesElement::createWithResources(const std::vector<int64_t>& list)
{
    auto* element = new TemporaryResourcesElement();
    element->initWithResources(list);
    element->autorelease();
    return element;
}

TemporaryResourcesElement* TemporaryResourcesElement::initWithResources(const std::vector<int64_t>& list)
{
    if (!BaseElement::init())
        return nullptr;
    ResourceMgr* manager = resources();
    // Without a manager the element is still valid; its list stays empty and nothing is unloaded
    // later.
    if (!manager)
        return this;
    manager->resetQueue();
    for (int64_t resource : list) {
        // a resource already loaded belongs to whoever loaded it
        if (manager->isResourceLoaded(resource))
            continue;
        manager->loadResource(resource, true);
        loadedHere.push_back(resource);
    }
    manager->loadQueued(true);
    return this;
}

void TemporaryResourcesElement::dealloc()
{
    // The manager is looked up again rather than kept, and may be null by now.
    if (ResourceMgr* manager = resources()) {
        for (int64_t resource : loadedHere)
            manager->unloadResource(resource);
    }
    BaseElement::dealloc();
}
