#pragma once

// Builds ".caf" files in memory for the sound tests: the file header, a `desc`
// chunk, an optional `pakt` chunk and a `data` chunk, all big-endian.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace CafTestFiles {

inline constexpr uint32_t kLpcm = 0x6C70636D;
inline constexpr uint32_t kIma4 = 0x696D6134;
inline constexpr uint32_t kLittleEndian = 2;

struct Desc {
    double sampleRate = 22050.0;
    uint32_t formatId = kLpcm;
    uint32_t formatFlags = kLittleEndian;
    uint32_t bytesPerPacket = 2;
    uint32_t framesPerPacket = 1;
    uint32_t channels = 1;
    uint32_t bitsPerChannel = 16;
};

inline void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void putU64(std::vector<uint8_t>& out, uint64_t v)
{
    putU32(out, static_cast<uint32_t>(v >> 32));
    putU32(out, static_cast<uint32_t>(v));
}

inline void putChunkHeader(std::vector<uint8_t>& out, const char* type, int64_t size)
{
    // byte by byte: GCC 12 sees a false overflow in a range insert into a just-grown vector
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(type[i]));
    putU64(out, static_cast<uint64_t>(size));
}

inline void putDesc(std::vector<uint8_t>& out, const Desc& desc)
{
    putChunkHeader(out, "desc", 32);
    uint64_t rateBits = 0;
    std::memcpy(&rateBits, &desc.sampleRate, sizeof rateBits);
    putU64(out, rateBits);
    for (uint32_t v : {desc.formatId, desc.formatFlags, desc.bytesPerPacket, desc.framesPerPacket, desc.channels,
                       desc.bitsPerChannel})
        putU32(out, v);
}

/// paktPackets < 0: no `pakt` chunk. dataChunkSize -2: the true size; -1: "to the end of the file".
inline std::vector<uint8_t> build(const Desc& desc, const std::vector<uint8_t>& audio, int64_t paktPackets = -1,
                                  int64_t dataChunkSize = -2)
{
    std::vector<uint8_t> out = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
    putDesc(out, desc);
    if (paktPackets >= 0) {
        putChunkHeader(out, "pakt", 24);
        putU64(out, static_cast<uint64_t>(paktPackets));
        putU64(out, static_cast<uint64_t>(paktPackets) * desc.framesPerPacket);
        putU32(out, 0);
        putU32(out, 0);
    }
    putChunkHeader(out, "data", dataChunkSize == -2 ? int64_t(audio.size()) + 4 : dataChunkSize);
    putU32(out, 0); // edit count
    out.insert(out.end(), audio.begin(), audio.end());
    return out;
}

/// 16-bit linear PCM, frames interleaved.
inline std::vector<uint8_t> lpcm16(const std::vector<int16_t>& samples, uint32_t channels, bool littleEndian,
                                   double sampleRate = 22050.0)
{
    Desc desc;
    desc.sampleRate = sampleRate;
    desc.formatFlags = littleEndian ? kLittleEndian : 0;
    desc.channels = channels;
    desc.bytesPerPacket = 2 * channels;
    std::vector<uint8_t> audio;
    for (int16_t s : samples) {
        const auto u = static_cast<uint16_t>(s);
        const uint8_t low = static_cast<uint8_t>(u & 0xFF);
        const uint8_t high = static_cast<uint8_t>(u >> 8);
        audio.push_back(littleEndian ? low : high);
        audio.push_back(littleEndian ? high : low);
    }
    return build(desc, audio);
}

/// IMA4 blocks of 34 bytes, channels interleaved per packet; the `pakt` chunk claims `packets`.
inline std::vector<uint8_t> ima4(const std::vector<uint8_t>& blocks, uint32_t channels, int64_t packets)
{
    Desc desc;
    desc.formatId = kIma4;
    desc.formatFlags = 0;
    desc.channels = channels;
    desc.bytesPerPacket = 34 * channels;
    desc.framesPerPacket = 64;
    desc.bitsPerChannel = 0;
    return build(desc, blocks, packets);
}

/// One IMA4 block: the 2-byte header and the first code bytes, the rest zero.
inline std::vector<uint8_t> ima4Block(uint16_t header, std::vector<uint8_t> codes)
{
    std::vector<uint8_t> block = {static_cast<uint8_t>(header >> 8), static_cast<uint8_t>(header & 0xFF)};
    codes.resize(32, 0);
    block.insert(block.end(), codes.begin(), codes.end());
    return block;
}

/// A loud square wave, 16-bit mono.
inline std::vector<int16_t> squareWave(size_t frames, size_t period = 50)
{
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = (i / (period / 2)) % 2 ? int16_t(-12000) : int16_t(12000);
    return samples;
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace CafTestFiles
