#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Size of one IMA4 block (a packet of one channel) and the samples it gives.
inline constexpr size_t kIma4BlockBytes = 34;
inline constexpr size_t kIma4BlockSamples = 64;

/// Decodes IMA ADPCM in its 34-byte packet form into 16-bit samples, channels
/// interleaved. `packetCount` is what the file claims: blocks = packets ×
/// channels, but never more whole blocks than `size` holds. Mono or stereo.
std::vector<int16_t> decodeIma4(const uint8_t* data, size_t size, int64_t packetCount, int32_t channels);
