#include "nxkit/app/Ima4Decoder.h"
#include "tests/app/CafTestFiles.h"

#include <gtest/gtest.h>

using CafTestFiles::ima4Block;

namespace {

std::vector<uint8_t> join(const std::vector<std::vector<uint8_t>>& blocks)
{
    std::vector<uint8_t> out;
    for (const auto& b : blocks)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

/// Predictor 0, index 0; codes 7, 7, 15, 0 and then zeros: 11, 41, -22, -13 ...;
/// the block ends with the running pair at predictor 58, index 0.
const std::vector<uint8_t> kFirstBlock = ima4Block(0x0000, {0x77, 0x0F});

} // namespace

TEST(Ima4Decoder, DecodesKnownSamplesOfOneBlock)
{
    const std::vector<int16_t> samples = decodeIma4(kFirstBlock.data(), kFirstBlock.size(), 1, 1);
    ASSERT_EQ(samples.size(), 64u);
    EXPECT_EQ(samples[0], 11);
    EXPECT_EQ(samples[1], 41);
    EXPECT_EQ(samples[2], -22);
    EXPECT_EQ(samples[3], -13);
    EXPECT_EQ(samples[63], 58);
}

struct HeaderCase {
    const char* name;
    uint16_t secondHeader;
    int16_t firstSampleOfSecondBlock;
};

// The running pair (58, 0) is kept unless the header's index differs or its
// predictor is more than 127 away.
const HeaderCase kHeaderCases[] = {
    {"close predictor, same index: continues", 0x0000, 69},
    {"other index: the header wins", 0x100A, 4130},
    {"far predictor, same index: the header wins", 0x1000, 4096 + 11},
    {"index above the table is clamped", 0x7FFF, 32767},
};

TEST(Ima4Decoder, TakesTheBlockHeaderOnlyWhenItDisagrees)
{
    for (const HeaderCase& c : kHeaderCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> data = join({kFirstBlock, ima4Block(c.secondHeader, {0x07})});
        const std::vector<int16_t> samples = decodeIma4(data.data(), data.size(), 2, 1);
        ASSERT_EQ(samples.size(), 128u);
        EXPECT_EQ(samples[64], c.firstSampleOfSecondBlock);
    }
}

TEST(Ima4Decoder, StereoInterleavesPairsOfBlocksLeftFirst)
{
    // left: 11, 41 ...; right starts from its own header at 4096
    const std::vector<uint8_t> data = join({kFirstBlock, ima4Block(0x1000, {0x07}), kFirstBlock, ima4Block(0x1000, {})});
    const std::vector<int16_t> samples = decodeIma4(data.data(), data.size(), 2, 2);
    ASSERT_EQ(samples.size(), 2u * 64u * 2u); // N packets give N × 64 pairs
    EXPECT_EQ(samples[0], 11);
    EXPECT_EQ(samples[1], 4096 + 11);
    EXPECT_EQ(samples[2], 41);
    EXPECT_EQ(samples[126], 58); // left, last frame of the first packet
}

struct CountCase {
    const char* name;
    size_t blocksPresent;
    int64_t packetsClaimed;
    int32_t channels;
    size_t samples;
};

const CountCase kCountCases[] = {
    {"claim matches", 2, 2, 1, 128},
    {"claim beyond the bytes read", 2, 1000, 1, 128},
    {"claim below the bytes read", 3, 1, 1, 64},
    {"huge claim", 1, INT64_MAX, 1, 64},
    {"stereo packet cut in half", 3, 2, 2, 128},
    {"no packets", 2, 0, 1, 0},
    {"negative claim", 2, -5, 1, 0},
    {"three channels refused", 3, 1, 3, 0},
};

TEST(Ima4Decoder, DecodesNoMoreBlocksThanTheBytesHold)
{
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> data;
        for (size_t i = 0; i < c.blocksPresent; ++i)
            data.insert(data.end(), kFirstBlock.begin(), kFirstBlock.end());
        data.push_back(0xAB); // a stray byte past the last whole block
        EXPECT_EQ(decodeIma4(data.data(), data.size(), c.packetsClaimed, c.channels).size(), c.samples);
    }
}
