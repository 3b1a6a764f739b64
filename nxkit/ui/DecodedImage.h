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

    /// A buffer of `bytes` for the decoder to fill; a large one is asked to be backed by huge pages, so that the
    /// first write of a picture at the texture limit faults a few dozen times, not tens of thousands.
    void allocate(size_t bytes);
};

/// From this size on a decode's buffer is asked for huge pages: below it the allocator's reused blocks serve.
inline constexpr size_t kHugePageAdviceBytes = size_t{8} << 20;
