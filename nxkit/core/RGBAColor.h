#pragma once

/// Four colour components, each 0..1.
struct RGBAColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};
