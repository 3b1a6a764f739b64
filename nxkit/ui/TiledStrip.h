#pragma once

#include "nxkit/core/Vector.h"

#include <cstdint>

class Texture2D;

/// One part of a three-part strip: a quad of a texture, or (quad −1) a whole
/// texture, and its offset across the strip.
struct StripPart {
    Texture2D* texture = nullptr;
    int32_t quad = -1;
    float offset = 0.0f;
};

/// The part's size in design units: its quad's, or its texture's content size.
Vector stripPartSize(const StripPart& part);
/// Centres three parts across the strip: stores their offsets, returns the
/// strip's cross size, the largest of the three.
float layoutStripAcross(float a, float b, float c, StripPart parts[3]);
/// Caps at both ends and the middle repeated between them over length; the
/// middle's tile is shortened by middleTrim along the strip. Narrower than
/// both caps: the start of the first cap and the end of the last, no middle.
void drawStrip(const StripPart parts[3], bool vertical, float x, float y, float length, float middleTrim);
