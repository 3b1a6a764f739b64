// Starts the game: a window when a display is present, otherwise a headless
// run of a fixed number of frames that ends with a screenshot.
#include "game/app/DeveloperCommands.h"
#include "game/app/ProgramWiring.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/EarlyServices.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/ios/ZNativeThreads.h"

int main(int argc, char** argv)
{
    // the no-ads program is this one with the edition's flag defined apart
    NX3::log(NX3::LogLevel::Info, "Startup", isAdsFreeBuild() ? "Edition: no ads" : "Edition: free to play");
    wireTheProgram();
    // hosts, keys and store ids come from the settings file, before any service reads them
    loadBuildSettings();
    argc = takeDeveloperFlags(argc, argv);
    const int result = program_main(argc, argv, NX2::initEarlyServices, "Gubbo's Candy Ropes");
    // a picture still read from disk must not outlive what it reads into
    ZNative::waitForDetachedThreads();
    return result;
}
