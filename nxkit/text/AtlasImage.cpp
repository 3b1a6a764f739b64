/*
 * Keeps an atlas page in memory and copies glyph images into it at packed positions. The
 * constructor fixes the padded row length, and blit checks format, bounds and source size before
 * writing, so a refused source leaves the page unchanged.
 */
#include "nxkit/text/AtlasImage.h"

#include <cstring>

namespace NX3 {

namespace {

// Rounds up by integer division: 10 with multiple 4 gives 13 / 4 * 4 = 12. The multiple must not
// be zero.
size_t roundUp(size_t value, size_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

AtlasImage::AtlasImage(size_t width, size_t height, int8_t format, int8_t alignment)
    : width(width)
    , height(height)
    , format(format)
    , alignment(alignment < 1 ? 1 : alignment)
    , bytesPerPixel(NX3::bytesPerPixel(format))
{
    // Reads the member, which is at least 1, rather than the unclamped parameter of the same name.
    stride = roundUp(width, static_cast<size_t>(this->alignment));
    pixels.assign(stride * bytesPerPixel * height, 0);
}

void AtlasImage::copyPixel(const uint8_t* from, size_t x, size_t y)
{
    std::memcpy(&pixels[(stride * y + x) * bytesPerPixel], from, bytesPerPixel);
}

void AtlasImage::blit(const std::shared_ptr<IImage>& source, const AtlasPlacement& placement)
{
    // Negative positions must be refused before the casts to size_t, which would turn them into
    // huge values.
    if (!source || source->getFormat() != format || placement.x < 0 || placement.y < 0) {
        return;
    }
    const size_t w = source->getWidth();
    const size_t h = source->getHeight();
    const bool quarterTurn = placement.rotation == 90 || placement.rotation == 270;
    // A quarter turn swaps the sides, so a 3 by 2 source covers 2 by 3.
    const size_t footprintWidth = quarterTurn ? h : w;
    const size_t footprintHeight = quarterTurn ? w : h;
    const size_t x = static_cast<size_t>(placement.x);
    const size_t y = static_cast<size_t>(placement.y);
    if (x + footprintWidth > width || y + footprintHeight > height) {
        return;
    }
    const int8_t sourceAlignment = source->getAlignment() < 1 ? 1 : source->getAlignment();
    const size_t sourceRow = roundUp(w, static_cast<size_t>(sourceAlignment)) * bytesPerPixel;
    // The source has its own row padding, so its buffer must hold h padded rows.
    if (sourceRow * h > source->getDataSize()) {
        return;
    }
    const uint8_t* data = source->getData();
    for (size_t i = 0; i < h; ++i) {
        const uint8_t* row = data + i * sourceRow;
        if (placement.rotation == 0) {
            std::memcpy(&pixels[(stride * (y + i) + x) * bytesPerPixel], row, w * bytesPerPixel);
            continue;
        }
        for (size_t j = 0; j < w; ++j) {
            const uint8_t* from = row + j * bytesPerPixel;
            if (placement.rotation == 90) {
                // For a 3 by 2 source, the top-left pixel lands at x + 1, y, the top-right corner.
                copyPixel(from, x + h - 1 - i, y + j);
            } else if (placement.rotation == 180) {
                copyPixel(from, x + w - 1 - j, y + h - 1 - i);
            } else if (placement.rotation == 270) {
                copyPixel(from, x + i, y + w - 1 - j);
            }
        }
    }
}

} // namespace NX3
