#pragma once

#include <cstdint>

/// How water looks and moves where the level's water leaves it open: the
/// refraction's ripple, the bubbles and the splash drops, tuned in one place.
struct WaterLook {
    // refraction: rows below the line are shifted sideways on a sine wave
    int32_t rippleRows = 0;
    float rippleAmplitude = 0.0f;
    /// Pixels of depth per full wave.
    float rippleWavelength = 0.0f;
    /// Radians per second.
    float rippleSpeed = 0.0f;
    // bubbles
    int32_t ambientBubbles = 0;
    int32_t touchBubbles = 0;
    float ambientBubbleLife = 0.0f;
    float touchBubbleLife = 0.0f;
    float bubbleRiseSpeed = 0.0f;
    float bubbleRiseVariance = 0.0f;
    float bubbleSpread = 0.0f;
    /// The last pixels before the rise limit, over which a bubble fades out.
    float bubbleFade = 0.0f;
    // splash drops
    float dropSpread = 0.0f;
    float dropAngleVariance = 0.0f;
    float dropSpeed = 0.0f;
    float dropSpeedVariance = 0.0f;
    float dropGravity = 0.0f;
    float dropLife = 0.0f;
    float dropLifeVariance = 0.0f;
};

const WaterLook& waterLook();
