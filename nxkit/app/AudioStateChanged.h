#pragma once

namespace Events {

/// Posted after every toggle of the audio state: what is on afterwards.
struct AudioStateChanged {
    bool audioOn = false;
    bool musicOn = false;
    bool effectsOn = false;
};

} // namespace Events
