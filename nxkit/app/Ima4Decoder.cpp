/*
 * Turns IMA4 packets into interleaved 16-bit samples. `decodeIma4` limits the packet count to the
 * data and places each channel's block, `decodeBlock` matches the running state to the block
 * header, and `decodeNibble` turns each 4-bit code into a sample. Each channel's state carries
 * over from packet to packet, so packets must be decoded in order.
 */
#include "nxkit/app/Ima4Decoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kStepTable[89] = {
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767};
constexpr int32_t kIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int32_t kMaxIndex = 88;
/// A header predictor this close to the running one is the same signal, so
/// decoding goes on from the running value.
constexpr int32_t kPredictorSlack = 127;

struct ChannelState {
    int32_t predictor = 0;
    int32_t index = 0;
};

// From predictor 0 and index 0 (step 7), code 7 adds 0 + 7 + 3 + 1 = 11 and raises the index to 8;
// code 15 gives -11 instead.
int16_t decodeNibble(ChannelState& s, uint8_t code)
{
    const int32_t step = kStepTable[s.index];
    int32_t diff = step >> 3;
    if (code & 4)
        diff += step;
    if (code & 2)
        diff += step >> 1;
    if (code & 1)
        diff += step >> 2;
    s.predictor += (code & 8) ? -diff : diff;
    s.predictor = std::clamp(s.predictor, -32768, 32767);
    // The clamp keeps the next lookup inside the 89 steps.
    s.index = std::clamp(s.index + kIndexTable[code & 7], 0, kMaxIndex);
    return static_cast<int16_t>(s.predictor);
}

/// One block into 64 samples written `stride` apart.
void decodeBlock(const uint8_t* block, ChannelState& s, int16_t* out, size_t stride)
{
    // The top nine bits are the predictor, the low seven the index: 0x1234 gives 0x1200 and 52.
    const uint32_t header = (uint32_t(block[0]) << 8) | block[1];
    const int32_t predictor = static_cast<int16_t>(header & 0xFF80);
    // 7 bits can say more than the table holds
    const int32_t index = std::min(int32_t(header & 0x7F), kMaxIndex);
    // The header lacks the predictor's low seven bits, so taking it every time would lose
    // precision and put small jumps between blocks.
    if (index != s.index || std::abs(predictor - s.predictor) > kPredictorSlack) {
        s.predictor = predictor;
        s.index = index;
    }
    for (size_t i = 0; i < kIma4BlockSamples / 2; ++i) {
        const uint8_t byte = block[2 + i];
        // The low nibble is the earlier sample.
        out[(2 * i) * stride] = decodeNibble(s, byte & 0x0F);
        out[(2 * i + 1) * stride] = decodeNibble(s, byte >> 4);
    }
}

} // namespace

std::vector<int16_t> decodeIma4(const uint8_t* data, size_t size, int64_t packetCount, int32_t channels)
{
    if (!data || packetCount <= 0 || (channels != 1 && channels != 2))
        return {};
    // the header's packet count is a claim: only whole packets present are decoded
    const size_t packetBytes = kIma4BlockBytes * size_t(channels);
    // A partial packet at the end is dropped: 100 bytes of stereo hold one 68-byte packet.
    const size_t packets = std::min(uint64_t(packetCount), uint64_t(size / packetBytes));
    std::vector<int16_t> samples(packets * kIma4BlockSamples * size_t(channels));
    ChannelState state[2];
    for (size_t p = 0; p < packets; ++p) {
        for (int32_t c = 0; c < channels; ++c) {
            const uint8_t* block = data + (p * size_t(channels) + size_t(c)) * kIma4BlockBytes;
            // For the right channel of stereo packet 1, the block starts at byte 102 and its
            // samples at index 129.
            int16_t* out = samples.data() + p * kIma4BlockSamples * size_t(channels) + size_t(c);
            decodeBlock(block, state[c], out, size_t(channels));
        }
    }
    return samples;
}
