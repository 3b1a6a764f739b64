/*
 * Provides one constant set of water tuning values, built at the first call and shared by
 * reference.
 */
#include "game/effects/WaterLook.h"

const WaterLook& waterLook()
{
    // Values are matched by position, so their order must follow the struct's fields.
    static const WaterLook look = {
        24, 3.0f, 64.0f, 2.5f,                 // ripple
        6, 4, 3.5f, 1.4f, 90.0f, 30.0f, 10.0f, // bubbles
        12.0f,
        8.0f, 35.0f, 260.0f, 90.0f, 900.0f, 0.6f, 0.2f, // drops
    };
    return look;
}
