#pragma once

#include <cstddef>
#include <cstdint>

/// Headers of the texture containers. Each reader checks the header against
/// the bytes it came with and against `TextureLimits`, and fails with a log
/// line rather than let a decoder read or allocate past what is there.

/// The program's own raw pixel file: 15 bytes, little-endian, then the payload.
struct RawPixelHeader {
    static constexpr size_t kSize = 15;
    /// 0x07 zlib, 0x08 zstd.
    uint8_t compression = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    /// 0 to 4 (`TexturePixelFormat`).
    uint8_t pixelFormat = 0;
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
};

/// False unless the bytes start with BD 07 or BD 08, the format is 0 to 4,
/// the size is accepted and the uncompressed size is exactly width × height
/// × bytes per pixel. The payload may be shorter than compressedSize: a zlib
/// file continues in further files.
bool readRawPixelHeader(const uint8_t* bytes, size_t length, RawPixelHeader& header);

/// Legacy version-2 PVR header.
struct PvrHeader {
    uint32_t headerSize = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    /// PIXEL_FORMAT_PVRTC2 for 2 bits per pixel, else PIXEL_FORMAT_PVRTC4.
    int32_t pixelFormat = 0;
    /// Bytes of the first level: width × height × bits per pixel / 8.
    size_t payloadSize = 0;
};

/// False unless the tag is there, the header fits, the size is accepted and
/// the payload after the header holds the first level.
bool readPvrHeader(const uint8_t* bytes, size_t length, PvrHeader& header);

/// DDS header with an S3TC four-character code.
struct DdsHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t linearSize = 0;
    /// PIXEL_FORMAT_DXT1, DXT3 or DXT5.
    int32_t pixelFormat = 0;
    size_t payloadOffset = 0;
};

/// False unless the tag is there, the code is DXT1 to DXT5, the size is
/// accepted, the linear size is the first level's block size and the payload
/// holds it.
bool readDdsHeader(const uint8_t* bytes, size_t length, DdsHeader& header);
