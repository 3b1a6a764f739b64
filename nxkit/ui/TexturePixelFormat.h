#pragma once

#include <cstdint>

/// The pixel formats of `Texture2D::pixelFormat`.
enum TexturePixelFormat : int32_t {
    PIXEL_FORMAT_RGBA8888 = 0,
    PIXEL_FORMAT_RGB565 = 1,
    PIXEL_FORMAT_RGBA4444 = 2,
    PIXEL_FORMAT_RGBA5551 = 3,
    /// One 8-bit channel: stored, never uploaded.
    PIXEL_FORMAT_A8 = 4,
    PIXEL_FORMAT_PVRTC2 = 5,
    PIXEL_FORMAT_PVRTC4 = 6,
    PIXEL_FORMAT_L8 = 7,
    PIXEL_FORMAT_LA88 = 8,
    PIXEL_FORMAT_DXT1 = 9,
    PIXEL_FORMAT_DXT3 = 10,
    PIXEL_FORMAT_DXT5 = 11,
};

/// Bytes of one pixel of an uncompressed format; 0 for the compressed ones
/// and for values outside the table.
uint32_t bytesPerPixel(int32_t format);
/// True for the PVRTC and S3TC formats.
bool isCompressedFormat(int32_t format);
