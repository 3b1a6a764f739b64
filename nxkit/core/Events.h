#pragma once

#include <cstdint>
#include <utility>

#include "nxkit/core/PlatformObject.h"

/// Events of the application frame, posted on the main thread.
namespace NX3::Events {

/// Posted once, at the end of the application's initialisation.
struct ApplicationDidFinishLaunching { };

/// Posted when the application will resign active, before the preferences are saved.
struct ApplicationWillSuspend { };

/// Posted when the application has become active again.
struct ApplicationDidResume { };

/// Posted when the application will terminate.
struct ApplicationWillTerminate { };

/// The first step of every frame; drives the frame scheduler.
struct ApplicationWillRunFrame { };

/// The last step of every frame; main-thread tasks queued by workers run on it.
struct ApplicationDidRunFrame {
    float frameTime = 0.0f; ///< seconds
};

/// Posted at the end of launching.
struct ApplicationDidLaunchWithOptions {
    PlatformObject application;
    PlatformObject launchOptions;
};

/// Posted when the application is asked to open a URL; a true post result means handled.
struct ApplicationDidOpenUrl {
    ApplicationDidOpenUrl(PlatformObject application, PlatformObject url, PlatformObject sourceApplication,
        PlatformObject annotation)
        : application(std::move(application))
        , url(std::move(url))
        , sourceApplication(std::move(sourceApplication))
        , annotation(std::move(annotation))
    {
    }

    PlatformObject application;
    PlatformObject url;
    PlatformObject sourceApplication;
    PlatformObject annotation;
};

/// Posted when memory is short.
struct MemoryWarning {
    uint8_t level = 3; ///< 3 for a platform memory warning
};

} // namespace NX3::Events
