#include "game/app/ProgramWiring.h"

#include "game/app/DeveloperCommands.h"
#include "game/app/Mok2Application.h"
#include "game/app/RunRandomness.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/host/HostScript.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/LoopbackSoundRecorder.h"
#include "nxkit/platform/ios/SoundMgrImpl.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/ui/WidgetHooks.h"

#include <memory>
#include <string>

void wireTheProgram()
{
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
    Mok2Application::install();
    // scripts of headless runs reach the developer menu through commands
    scriptedCommandHandler() = runDeveloperCommand;
    // every draw of the run, the game's and the framework's, from the one seeded source
    runSeedHandler() = seedRunRandomness;
}
