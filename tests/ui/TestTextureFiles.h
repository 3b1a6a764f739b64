#pragma once

// Builders of the texture containers for tests: raw pixel files, PVR and DDS.

#include <cstdint>
#include <cstring>
#include <vector>

inline void putLittle(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

/// The 15-byte raw pixel header followed by the payload.
inline std::vector<uint8_t> rawPixelFile(uint8_t compression, uint16_t width, uint16_t height, uint8_t format,
                                         uint32_t uncompressedSize, const std::vector<uint8_t>& payload,
                                         uint32_t compressedSize)
{
    std::vector<uint8_t> bytes(15, 0);
    bytes[0] = 0xBD;
    bytes[1] = compression;
    putLittle(bytes, 2, width, 2);
    putLittle(bytes, 4, height, 2);
    bytes[6] = format;
    putLittle(bytes, 7, uncompressedSize, 4);
    putLittle(bytes, 11, compressedSize, 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

/// A legacy PVR header of 52 bytes and the payload.
inline std::vector<uint8_t> pvrFile(uint32_t width, uint32_t height, uint32_t bitsPerPixel, size_t payloadSize)
{
    std::vector<uint8_t> bytes(52, 0);
    putLittle(bytes, 0, 52, 4);
    putLittle(bytes, 4, height, 4);
    putLittle(bytes, 8, width, 4);
    putLittle(bytes, 24, bitsPerPixel, 4);
    std::memcpy(bytes.data() + 44, "PVR!", 4);
    for (size_t i = 0; i < payloadSize; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

/// A DDS file of 128 header bytes and the payload.
inline std::vector<uint8_t> ddsFile(uint32_t width, uint32_t height, const char* code, uint32_t linearSize,
                                    const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    putLittle(bytes, 4, 124, 4);
    putLittle(bytes, 12, height, 4);
    putLittle(bytes, 16, width, 4);
    putLittle(bytes, 20, linearSize, 4);
    std::memcpy(bytes.data() + 84, code, 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

/// One DXT1 block of a single colour: both end points the same 565 value.
inline std::vector<uint8_t> solidDxt1Block(uint16_t rgb565)
{
    return {static_cast<uint8_t>(rgb565), static_cast<uint8_t>(rgb565 >> 8), static_cast<uint8_t>(rgb565),
            static_cast<uint8_t>(rgb565 >> 8), 0, 0, 0, 0};
}
