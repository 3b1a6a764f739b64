#pragma once

#include "nxkit/core/ResourceId.h"

class Achievement;

/// The game's view of one framework achievement: the screens ask it for its
/// picture and whether it is done. Retains the achievement. Main thread only.
class Mok2Achievement {
public:
    explicit Mok2Achievement(Achievement* achievement);
    ~Mok2Achievement();
    Mok2Achievement(const Mok2Achievement&) = delete;
    Mok2Achievement& operator=(const Mok2Achievement&) = delete;

    Achievement* getAchievement() const { return achievement; }
    /// Whether the held achievement's stored progress has reached 100; false without one.
    bool isCompleted() const;
    /// The icon the held achievement was last initialised with; the empty id without one.
    ResourceId getIcon() const;

private:
    Achievement* achievement = nullptr;
};
