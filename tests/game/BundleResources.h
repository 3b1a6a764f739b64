#pragma once

// The generated bundle's resources for a test: a resource manager over NX_BUNDLE_DIR whose
// hooks the element tree finds, so element files load as the game loads them.

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include <cstdlib>
#include <memory>

class BundleResources {
public:
    BundleResources()
    {
        setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
        NX3::Services::instance()->set<NX3::IFileSystem>(std::make_shared<NX3::LinuxFileSystem>());
        manager = (new ResourceMgr())->init();
        manager->setResourceTable(ResourceCatalogue);
        manager->currentClass = 2;
        installResourceHooks(manager);
    }

    ~BundleResources()
    {
        uninstallResourceHooks(manager);
        manager->release();
        ZAutoreleasePool::drain();
    }

    BundleResources(const BundleResources&) = delete;
    BundleResources& operator=(const BundleResources&) = delete;

    /// False when the bundle lacks the resource.
    bool load(int64_t resource) { return manager->loadResource(resource, true) != nullptr; }

    ResourceMgr* manager = nullptr;
};
