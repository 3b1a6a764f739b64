#pragma once

#include <cstdint>

/// Where a texture's pixels are opaque, so that a draw of an opaque part through an opaque tint can skip blending,
/// and whether they are all one colour, so that a draw may sample any one point of it.
/// Recorded from the stored pixels when they are uploaded, padding included (a padded edge is transparent), as
/// the opaque runs of each row. GL thread only.

/// Records the pixels just uploaded under the GL name: width × height of the format, rows without padding. No
/// pixels, or a format whose alpha is not read here (compressed, A8), records nothing opaque.
void recordTextureOpacity(uint32_t glName, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t format);
/// Whether every texel that linear filtering reads for texture coordinates within the box is opaque, the texel
/// beyond each edge of the box included.
bool isTextureRegionOpaque(uint32_t glName, float minS, float minT, float maxS, float maxT);
/// isTextureRegionOpaque over the box of count (s, t) pairs.
bool areTexCoordsOpaque(uint32_t glName, const float* texCoords, int32_t count);
/// Whether every texel of the texture recorded holds the same colour (RGBA 8888 only): any coordinates sample it.
bool isTextureOneColour(uint32_t glName);
/// Forgets the name (a deleted texture).
void forgetTextureOpacity(uint32_t glName);
/// Forgets every name: a lost context's names are handed out again.
void forgetAllTextureOpacity();
