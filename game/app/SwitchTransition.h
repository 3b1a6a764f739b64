#pragma once

#include <cstdint>

/// How the root switches between two screens: the white fade or the aperture,
/// and whether the music stops.
struct SwitchTransition {
    enum class Kind { ColourFade, Aperture };
    Kind kind = Kind::Aperture;
    bool stopMusic = true;
};

/// The transition for a switch from the active child (-1 for none) to the target.
SwitchTransition chooseSwitchTransition(int32_t from, int32_t to);
