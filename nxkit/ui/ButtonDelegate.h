#pragma once

#include <cstdint>

/// Told when a button was clicked. Not owned: the owner sets it after init
/// and clears it before it goes away.
class ButtonDelegate {
public:
    virtual ~ButtonDelegate() = default;
    virtual void onButtonPressed(int32_t buttonId) = 0;
};
