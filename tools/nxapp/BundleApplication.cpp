#include "tools/nxapp/BundleApplication.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"

namespace {

const char kTag[] = "nxapp";
/// The bundle's first resolution set, with the second as its fallback.
constexpr int32_t kResolutionClass = 2;
constexpr int32_t kFallbackClass = 5;

} // namespace

ResourceMgr* BundleApplication::createResourceMgr()
{
    ResourceMgr* manager = NX::Application::createResourceMgr();
    manager->setResourceTable(ResourceCatalogue);
    manager->currentClass = kResolutionClass;
    manager->setFallbackClasses(&kFallbackClass, 1);
    NX3::log(NX3::LogLevel::Info, kTag, "Resources from %1", NX3::LinuxFileSystem().getLocationPath(NX3::FileSystemLocation::Assets));
    return manager;
}

View* BundleApplication::createRootController()
{
    View* view = NX::Application::createRootController();
    // a missing file is logged by the manager and leaves the screen empty
    if (getResourceMgr()->loadResource(IMG_STARTUP_FLASK_ASSETS, true)) {
        BaseElement* logo = Image::createWithResource(IMG_STARTUP_FLASK_ASSETS);
        logo->setAnchorAndParentAnchor(BaseElement::CENTER);
        view->addChild(logo);
    }
    return view;
}
