#pragma once

#include "game/widgets/UpdateTickProvider.h"

/// Only one animated button at a time: locked by an accepted press, opened by a click or, should no click come,
/// after more than `duration` seconds of frame time.
class ButtonLock : public UpdateTickProviderListener {
public:
    /// Created and registered with the update-tick registry on first use; lives until exit.
    static ButtonLock& instance();

    ~ButtonLock() override;
    void update(float dt) override;

    bool locked = false;
    float elapsed = 0.0f;
    float duration = 2.0f;
};
