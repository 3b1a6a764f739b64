/*
 * Sorts the pixel format numbers by storage: one function gives the bytes of a single pixel, the
 * other picks out the block-compressed formats, for which that size is 0.
 */
#include "nxkit/ui/TexturePixelFormat.h"

uint32_t bytesPerPixel(int32_t format)
{
    switch (format) {
    case PIXEL_FORMAT_RGBA8888:
        return 4;
    case PIXEL_FORMAT_RGB565:
    case PIXEL_FORMAT_RGBA4444:
    case PIXEL_FORMAT_RGBA5551:
    case PIXEL_FORMAT_LA88:
        return 2;
    case PIXEL_FORMAT_A8:
    case PIXEL_FORMAT_L8:
        return 1;
    default:
        return 0;
    }
}

bool isCompressedFormat(int32_t format)
{
    return format == PIXEL_FORMAT_PVRTC2 || format == PIXEL_FORMAT_PVRTC4 || format == PIXEL_FORMAT_DXT1 ||
           format == PIXEL_FORMAT_DXT3 || format == PIXEL_FORMAT_DXT5;
}
