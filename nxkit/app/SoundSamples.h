#pragma once

#include <cstdint>
#include <vector>

/// Decoded sound data, ready for a platform buffer: host-order linear PCM,
/// 8-bit unsigned or 16-bit signed, one or two interleaved channels.
struct SoundSamples {
    int32_t channels = 0;
    int32_t bitsPerChannel = 0;
    /// Hz, truncated to an integer.
    int32_t sampleRate = 0;
    std::vector<uint8_t> bytes;
};
