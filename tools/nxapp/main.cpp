// Starts the game: a window when a display is present, otherwise a headless
// run of a fixed number of frames that ends with a screenshot.
#include "game/shell/BuildSettings.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/EarlyServices.h"
#include "game/app/DeveloperCommands.h"
#include "game/app/Mok2Application.h"
#include "game/app/RunRandomness.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/host/HostScript.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/LoopbackSoundRecorder.h"
#include "nxkit/platform/ios/SoundMgrImpl.h"
#include "nxkit/platform/ios/ZNativeThreads.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/ui/WidgetHooks.h"

int main(int argc, char** argv)
{
    // the no-ads program is this one with the edition's flag defined apart
    NX3::log(NX3::LogLevel::Info, "Startup", isAdsFreeBuild() ? "Edition: no ads" : "Edition: free to play");
    // sound through OpenAL Soft; without a device the application runs silent
    SoundMgrImpl::install();
    // --record-sound: the mix goes through a device nobody hears, into the file, one frame's time after each frame
    soundRecorderFactory() = [](const std::string& path) -> FrameSoundRecorder {
        auto recorder = std::make_shared<LoopbackSoundRecorder>(path);
        SoundMgrImpl::install(recorder);
        return [recorder](double seconds) { recorder->render(seconds); };
    };
    // scroll distances follow the screen's display unit
    WidgetHooks::displayUnit = ZNative::getDisplayUnit;
    // characters the bundle's fonts lack come from the installed system fonts
    NX2::SystemFont::fontFileLookup = findFontFile;
    // hosts, keys and store ids come from the settings file, before any service reads them
    loadBuildSettings();
    Mok2Application::install();
    // scripts of headless runs reach the developer menu through commands
    scriptedCommandHandler() = runDeveloperCommand;
    // every draw of the run, the game's and the framework's, from the one seeded source
    runSeedHandler() = seedRunRandomness;
    argc = takeDeveloperFlags(argc, argv);
    const int result = program_main(argc, argv, NX2::initEarlyServices, "Gubbo's Candy Ropes");
    // a picture still read from disk must not outlive what it reads into
    ZNative::waitForDetachedThreads();
    return result;
}
