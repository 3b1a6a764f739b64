#pragma once

#include "nxkit/core/ResourceId.h"

#include <vector>

namespace NX {
class Timer;
}

/// Plays sound effects each after its own delay without the caller keeping
/// anything alive: build one, add sounds, `play`, and let it go. Main thread only.
class SoundScheduler {
public:
    /// Appends the sound; returns the scheduler, so adds chain.
    SoundScheduler& add(ResourceId sound, float delaySeconds);
    /// Schedules every sound on the application's timer list; the list stays, so a
    /// second play schedules every sound again.
    void play() const;
    /// The same on the given timer list, which then owns the callbacks until they have run.
    void play(NX::Timer& timers) const;

private:
    struct Entry {
        float delay = 0.0f;
        ResourceId sound;
    };

    std::vector<Entry> entries;
};
