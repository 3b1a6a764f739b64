#pragma once

// The drawn 640 x 960 frame read back once, for the result screens' pixel probes.

#include "nxkit/platform/host/HeadlessGL.h"

#include <cstdlib>
#include <functional>
#include <vector>

/// Whether each component of the pixel lies within `tolerance` of (r, g, b).
inline bool isNear(const Pixel& p, int r, int g, int b, int tolerance)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

/// The bound framebuffer, rows top first.
class FramePixels {
public:
    FramePixels() : bytes(readPixels(0, 0, kWidth, kHeight)) {}

    Pixel at(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return Pixel{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }

    /// Pixels of the rectangle (left, top, right, bottom) that pass the test.
    int count(int left, int top, int right, int bottom, const std::function<bool(const Pixel&)>& test) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }

private:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;
    std::vector<uint8_t> bytes;
};
