#pragma once

#include "nxkit/core/RGBAColor.h"

#include <cstdint>

/// How an environment fills its static shapes: a repeated fill texture, an
/// optional border and a fill and an outline colour.
struct PolygonStyle {
    /// The texture resource drawn repeated over the shape.
    int64_t fillTexture = -1;
    /// -1: no border.
    int64_t borderTexture = -1;
    uint16_t borderValues[5] = {};
    RGBAColor fill;
    RGBAColor outline;
};

/// The style of environment 0 to 7; any other environment gets the forest's.
const PolygonStyle& getPolygonStyle(int32_t environment);

/// The texture resource of the environment's background picture.
int64_t environmentBackgroundTexture(int32_t environment);
