/*
 * Sorts encoded image bytes by comparing fixed signatures at fixed offsets; input too short for a
 * signature does not match it.
 */
#include "nxkit/ui/ImageKind.h"

#include <cstring>

namespace {

bool hasBytesAt(const uint8_t* bytes, size_t length, size_t offset, const char* expected, size_t count)
{
    // The length test must come first: it keeps memcmp inside the buffer, and empty input fails
    // here.
    return length >= offset + count && std::memcmp(bytes + offset, expected, count) == 0;
}

bool isJpeg(const uint8_t* bytes, size_t length)
{
    // A three-byte match is not enough, since the marker is read from the fourth byte.
    if (!hasBytesAt(bytes, length, 0, "\xFF\xD8\xFF", 3) || length < 4)
        return false;
    const uint8_t marker = bytes[3];
    return marker == 0xE0 || marker == 0xE1 || marker == 0xE8 || marker == 0xDB;
}

} // namespace

ImageKind classifyImageData(const uint8_t* bytes, size_t length)
{
    if (hasBytesAt(bytes, length, 0, "\x89PNG\r\n\x1A\n", 8))
        return ImageKind::PNG;
    if (isJpeg(bytes, length))
        return ImageKind::JPEG;
    if (hasBytesAt(bytes, length, 0, "\xBD\x07", 2))
        return ImageKind::RAW_ZLIB;
    if (hasBytesAt(bytes, length, 0, "\xBD\x08", 2))
        return ImageKind::RAW_ZSTD;
    if (hasBytesAt(bytes, length, 0, "DDS ", 4))
        return ImageKind::DDS;
    // The tag ends at byte 48, so shorter input cannot match.
    if (hasBytesAt(bytes, length, 44, "PVR!", 4))
        return ImageKind::PVR;
    if (hasBytesAt(bytes, length, 0, "RIFF", 4) && hasBytesAt(bytes, length, 8, "WEBP", 4))
        return ImageKind::WEBP;
    return ImageKind::UNKNOWN;
}
