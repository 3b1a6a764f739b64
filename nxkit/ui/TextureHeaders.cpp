/*
 * Reads the headers of raw pixel, PVR and DDS data into plain structs and decides whether a
 * decoder may go on. The three readers work alike: they check length and tag first, then pick out
 * the fields, then test them against TextureLimits and the data. A refusal goes through reject,
 * which logs the reason. The fields may be partly filled by then, so callers use them only after a
 * true result.
 */
#include "nxkit/ui/TextureHeaders.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/TextureLimits.h"
#include "nxkit/ui/TexturePixelFormat.h"

#include <cstring>

namespace {

uint16_t readLittle16(const uint8_t* p)
{
    // Building numbers from single bytes works at odd offsets, such as 7 and 11 in the raw header,
    // and on a host of either byte order.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readLittle32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool reject(const char* container, const char* reason)
{
    NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "%1 texture rejected: %2", container, reason);
    return false;
}

int32_t ddsFormatForCode(const uint8_t* code)
{
    if (std::memcmp(code, "DXT1", 4) == 0)
        return PIXEL_FORMAT_DXT1;
    // DXT2 and DXT3 share a block layout and differ only in premultiplied alpha, as do DXT4 and
    // DXT5.
    if (std::memcmp(code, "DXT2", 4) == 0 || std::memcmp(code, "DXT3", 4) == 0)
        return PIXEL_FORMAT_DXT3;
    if (std::memcmp(code, "DXT4", 4) == 0 || std::memcmp(code, "DXT5", 4) == 0)
        return PIXEL_FORMAT_DXT5;
    return -1;
}

/// Bytes of the first level: 4 × 4 blocks of 8 (DXT1) or 16 bytes.
size_t ddsLevelSize(uint32_t width, uint32_t height, int32_t format)
{
    // Partial blocks count as whole ones: 5 x 5 pixels need 2 x 2 blocks, 32 bytes in DXT1 and 64
    // otherwise. The sides must have passed the size limit first, or adding 3 could wrap.
    const size_t blocks = size_t{(width + 3) / 4} * ((height + 3) / 4);
    return blocks * (format == PIXEL_FORMAT_DXT1 ? 8u : 16u);
}

} // namespace

bool readRawPixelHeader(const uint8_t* bytes, size_t length, RawPixelHeader& header)
{
    if (length < RawPixelHeader::kSize || bytes[0] != 0xBD || (bytes[1] != 0x07 && bytes[1] != 0x08))
        return reject("Raw", "no raw pixel header");
    header.compression = bytes[1];
    header.width = readLittle16(bytes + 2);
    header.height = readLittle16(bytes + 4);
    header.pixelFormat = bytes[6];
    header.uncompressedSize = readLittle32(bytes + 7);
    header.compressedSize = readLittle32(bytes + 11);
    if (header.pixelFormat > PIXEL_FORMAT_A8)
        return reject("Raw", "pixel format above 4");
    if (!TextureLimits::isAcceptedSize(header.width, header.height))
        return reject("Raw", "size outside the texture limits");
    // The product is taken in 64 bits because two 16-bit sides times 4 bytes can exceed 32. An
    // RGBA8888 image of 100 x 50 must state exactly 20000.
    const uint64_t expected = uint64_t{header.width} * header.height * bytesPerPixel(header.pixelFormat);
    if (header.uncompressedSize != expected)
        return reject("Raw", "uncompressed size is not width x height x bytes per pixel");
    return true;
}

bool readPvrHeader(const uint8_t* bytes, size_t length, PvrHeader& header)
{
    if (length < 48 || std::memcmp(bytes + 44, "PVR!", 4) != 0)
        return reject("PVR", "no PVR tag");
    header.headerSize = readLittle32(bytes);
    header.height = readLittle32(bytes + 4);
    header.width = readLittle32(bytes + 8);
    header.bitsPerPixel = readLittle32(bytes + 24);
    // Any depth other than 2 is taken as 4 bits per pixel.
    header.pixelFormat = header.bitsPerPixel == 2 ? PIXEL_FORMAT_PVRTC2 : PIXEL_FORMAT_PVRTC4;
    // This has to come before the payload test, where length - headerSize would otherwise wrap.
    if (header.headerSize < 48 || header.headerSize > length)
        return reject("PVR", "header size outside the file");
    if (!TextureLimits::isAcceptedSize(header.width, header.height))
        return reject("PVR", "size outside the texture limits");
    // whole rows of width bytes: a quarter of the rows at 2 bits, half at 4
    const size_t rows = header.pixelFormat == PIXEL_FORMAT_PVRTC2 ? header.height / 4 : header.height / 2;
    // A 256 x 128 image gives 256 x 32 = 8192 bytes at 2 bits and 256 x 64 = 16384 at 4.
    header.payloadSize = size_t{header.width} * rows;
    if (header.payloadSize > length - header.headerSize)
        return reject("PVR", "payload shorter than the first level");
    return true;
}

bool readDdsHeader(const uint8_t* bytes, size_t length, DdsHeader& header)
{
    // The four-character code fills bytes 84 to 87, hence the minimum of 88.
    if (length < 88 || std::memcmp(bytes, "DDS ", 4) != 0)
        return reject("DDS", "no DDS header");
    const uint32_t headerSize = readLittle32(bytes + 4);
    header.height = readLittle32(bytes + 12);
    header.width = readLittle32(bytes + 16);
    header.linearSize = readLittle32(bytes + 20);
    header.pixelFormat = ddsFormatForCode(bytes + 84);
    // The stored header size leaves out the 4-byte tag, so the usual 124 puts the payload at 128.
    header.payloadOffset = size_t{headerSize} + 4;
    if (header.pixelFormat < 0)
        return reject("DDS", "four-character code is not DXT1 to DXT5");
    if (header.payloadOffset < 88 || header.payloadOffset > length)
        return reject("DDS", "header size outside the file");
    if (!TextureLimits::isAcceptedSize(header.width, header.height))
        return reject("DDS", "size outside the texture limits");
    if (header.linearSize != ddsLevelSize(header.width, header.height, header.pixelFormat))
        return reject("DDS", "linear size is not the first level's size");
    if (header.linearSize > length - header.payloadOffset)
        return reject("DDS", "payload shorter than the linear size");
    return true;
}
