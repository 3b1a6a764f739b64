#pragma once

#include "nxkit/platform/host/GLContext.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Helpers for tests and tools that draw without a display.

/// A hidden context of this size in pixels, on SDL's offscreen driver unless
/// SDL_VIDEODRIVER names another; null with a log line when none can be made.
std::unique_ptr<GLContext> createHeadlessGLContext(int32_t width, int32_t height);

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
};

/// The pixel of the bound framebuffer at (x, y) inside the current viewport,
/// y counted from the top as design coordinates are.
Pixel readPixel(int32_t x, int32_t y);
/// RGBA rows of the rectangle in GL's own order: bottom row first.
std::vector<uint8_t> readPixels(int32_t x, int32_t y, int32_t width, int32_t height);
