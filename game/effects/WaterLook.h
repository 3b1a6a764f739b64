#pragma once

#include <cstdint>

/// How water looks and moves where the level's water leaves it open: the
/// refraction's ripple, the bubbles and the splash drops, tuned in one place.
struct WaterLook {
    // refraction: rows below the line are shifted sideways on a sine wave
    int32_t rippleRows;
    float rippleAmplitude;
    /// Pixels of depth per full wave.
    float rippleWavelength;
    /// Radians per second.
    float rippleSpeed;
    // bubbles
    int32_t ambientBubbles;
    int32_t touchBubbles;
    float ambientBubbleLife;
    float touchBubbleLife;
    float bubbleRiseSpeed;
    float bubbleRiseVariance;
    float bubbleSpread;
    /// The last pixels before the rise limit, over which a bubble fades out.
    float bubbleFade;
    // splash drops
    float dropSpread;
    float dropAngleVariance;
    float dropSpeed;
    float dropSpeedVariance;
    float dropGravity;
    float dropLife;
    float dropLifeVariance;
};

const WaterLook& waterLook();
