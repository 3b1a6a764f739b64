#pragma once

// A resource manager over a generated sample bundle, as the tests that build widgets from it need.

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"

#include <cstdlib>
#include <memory>

/// The 640 × 960 set of the bundle in `folder`, with the element tree's hooks installed; end with
/// `closeSampleBundle`.
inline ResourceMgr* openSampleBundle(const char* folder)
{
    setenv("NXKIT_ASSETS", folder, 1);
    NX3::Services::instance()->set<NX3::IFileSystem>(std::make_shared<NX3::LinuxFileSystem>());
    ResourceMgr* manager = (new ResourceMgr())->init();
    manager->setResourceTable(ResourceCatalogue);
    manager->currentClass = 2;
    installResourceHooks(manager);
    return manager;
}

inline void closeSampleBundle(ResourceMgr* manager)
{
    uninstallResourceHooks(manager);
    manager->release();
}
