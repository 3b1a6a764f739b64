// Starts the application: a window when a display is present, otherwise a
// headless run of a fixed number of frames that ends with a screenshot.
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/SoundMgrImpl.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tools/nxapp/BundleApplication.h"

int main(int argc, char** argv)
{
    // sound through OpenAL Soft; without a device the application runs silent
    SoundMgrImpl::install();
    // scroll distances follow the screen's display unit
    WidgetHooks::displayUnit = ZNative::getDisplayUnit;
    NX::Application::createApplication = [] { new BundleApplication(); };
    return program_main(argc, argv);
}
