#pragma once

#include "Raster.h"

/// What to paint into one quad: a named shape in straight RGBA colours, with an optional pictogram on top.
struct PaintJob {
    std::string shape;
    uint32_t colour = 0;
    uint32_t colour2 = 0;
    std::u32string pictogram;
    /// The pressed face of a button: the same picture a little darker.
    bool pressed = false;
    /// Seeds the placement of the scattered bits of a background, so that two runs paint alike.
    uint32_t seed = 0;
};

/// Whether the painter knows the shape.
bool knownShape(const std::string& shape);

/// Paints the job into the quad, anti-aliased, over what the image holds (premultiplied pixels).
void paintQuad(RgbaImage& image, Raster& raster, const PixelRect& quad, const PaintJob& job);

/// Straight RGBA to the premultiplied form textures hold.
uint32_t premultipliedColour(uint32_t rgba);

/// Straight RGBA scaled towards black (factor below 1) or white (above 1); alpha kept.
uint32_t shade(uint32_t rgba, float factor);
