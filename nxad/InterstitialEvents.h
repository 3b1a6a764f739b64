#pragma once

#include "nxkit/core/Any.h"

/// What an interstitial system posts on its own bus. `payload` is the running show's,
/// `description` the reporting interstitial's (empty when there was none).
namespace nxad::events {

struct WillBeShown {
    NX3::Any payload;
    NX3::Any description;
};

struct Shown {
    NX3::Any payload;
    NX3::Any description;
    bool completed = false;
};

struct Pressed {
    NX3::Any payload;
    NX3::Any description;
};

struct Failed {
    NX3::Any payload;
    NX3::Any description;
};

} // namespace nxad::events
