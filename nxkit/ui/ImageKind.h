#pragma once

#include <cstddef>
#include <cstdint>

/// What encoded image bytes hold, judged by their leading bytes only.
enum class ImageKind : int32_t {
    UNKNOWN = -1,
    JPEG = 0,
    PNG = 1,
    RAW_ZLIB = 2,
    PVR = 3,
    DDS = 4,
    WEBP = 5,
    RAW_ZSTD = 6,
};

/// Tests the signatures in the order PNG, JPEG, zlib raw, zstd raw, DDS, PVR,
/// WebP. Bytes that match none are UNKNOWN: nothing decodes them.
ImageKind classifyImageData(const uint8_t* bytes, size_t length);
