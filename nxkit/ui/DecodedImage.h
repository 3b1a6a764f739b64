#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/// Pixels a decoder made: width × height pixels of 4 bytes, rows top first,
/// no padding, at the start of the buffer (which may be a little longer).
/// The byte order is the decoder's (B, G, R, A for PNG).
struct DecodedImage {
    std::unique_ptr<uint8_t[]> pixels;
    uint32_t width = 0;
    uint32_t height = 0;

    size_t byteCount() const { return size_t{width} * height * 4u; }
};
