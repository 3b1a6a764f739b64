#pragma once

#include "nxkit/platform/host/HostApplicationLoop.h"

#include <string>
#include <vector>

/// What the command line asks for: the run, and the notification the launch came from.
struct HostCommandLine {
    HostRunDef run;
    bool headlessAsked = false;
    std::string scriptPath;
    int32_t notificationId = 0;
    std::string customData;
};

/// Flags: --headless, --frames N, --size WxH, --screenshot PATH, --screenshot-frame N,
/// --script FILE, --inset-top PX, --inset-bottom PX, --notification-id N (a local
/// notification), --custom-data TEXT (a remote one). A bad flag is logged and ignored.
HostCommandLine parseHostCommandLine(const std::vector<std::string>& args);

/// The process entry: parses the flags, runs headless (SDL's offscreen driver,
/// 120 frames, a screenshot of the last one to "nxapp-screenshot.png") when asked
/// or when there is no display, starts the platform and runs the application.
int program_main(int argc, char** argv);
