#pragma once

#include "nxkit/app/Application.h"

/// The framework's application over the product's resource table, so the files come
/// from the generated sample bundle ($NXKIT_ASSETS): until the product's screens
/// exist, the root view shows the start-up logo, centred.
class BundleApplication : public NX::Application {
public:
    ResourceMgr* createResourceMgr() override;
    View* createRootController() override;
};
