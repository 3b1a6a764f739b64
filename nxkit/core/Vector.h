#pragma once

/// The shared point type: two floats.
struct Vector {
    float x = 0.0f;
    float y = 0.0f;
};
