#pragma once

#include <cstddef>
#include <cstdint>

/// What a Core Audio Format file holds: its `desc` chunk and where its audio
/// bytes lie. The bytes point into the caller's buffer.
struct CafAudio {
    double sampleRate = 0.0;
    /// Four characters as a big-endian number: 'lpcm', 'ima4', ...
    uint32_t formatId = 0;
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;
    /// The packet count the file claims: the `pakt` chunk's, else the declared
    /// data size over the packet size. May exceed what `data` really holds.
    int64_t packetCount = 0;
    /// The audio bytes present in the file, the edit count left out.
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
};

namespace Caf {
/// 'lpcm': linear PCM.
inline constexpr uint32_t kFormatLinearPcm = 0x6C70636D;
/// 'ima4': IMA ADPCM in 34-byte packets.
inline constexpr uint32_t kFormatIma4 = 0x696D6134;
/// Linear PCM flag bits of the `desc` chunk.
inline constexpr uint32_t kFlagIsFloat = 1;
inline constexpr uint32_t kFlagIsLittleEndian = 2;
} // namespace Caf

/// Reads the container of a CAF file: the file header, the `desc` chunk (first),
/// the `data` chunk and an optional `pakt` chunk; other chunks are skipped.
/// False, with a log line naming `name`, for a damaged or truncated container.
/// A `data` chunk that claims more bytes than the file has keeps the bytes present.
bool readCaf(const uint8_t* bytes, size_t size, const char* name, CafAudio& out);
