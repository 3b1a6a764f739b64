#pragma once

#include <cstddef>
#include <cstdint>

namespace NX3 {

/// Bytes per pixel of an image format code: 0 -> 1 (coverage), 1 -> 2, 2 -> 3, 3 -> 4, else 0.
size_t bytesPerPixel(int8_t format);

/// A CPU image: glyph bitmaps and atlas pages.
class IImage {
public:
    virtual ~IImage() = default;
    virtual size_t getWidth() const = 0;
    virtual size_t getHeight() const = 0;
    virtual int8_t getFormat() const = 0;
    /// Row alignment in pixels.
    virtual int8_t getAlignment() const = 0;
    virtual uint8_t* getData() = 0;
    virtual size_t getDataSize() const = 0;
    virtual bool getUserFlag() const = 0;
    virtual void setUserFlag(bool value) = 0;
};

} // namespace NX3
