/*
 * Builds small CAF files in memory, decodes them with decodeSoundFile and compares the samples,
 * format fields and log lines. Accepted files cover linear PCM in both byte orders, 8-bit samples
 * and IMA4, including sizes and packet counts that disagree with the bytes present. Refused files
 * come from a table in which each row names the text its log line must contain.
 */
#include "nxkit/app/SoundFile.h"
#include "tests/app/CafTestFiles.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CafTestFiles;

namespace {

// Copies the bytes as they lie, so the result is right only if the decoder wrote 16-bit samples in
// host order. An odd last byte would be dropped.
std::vector<int16_t> asSamples(const SoundSamples& s)
{
    std::vector<int16_t> out(s.bytes.size() / 2);
    std::memcpy(out.data(), s.bytes.data(), out.size() * 2);
    return out;
}

bool decode(const std::vector<uint8_t>& file, SoundSamples& out)
{
    return decodeSoundFile(file.data(), file.size(), "test.caf", out);
}

} // namespace

TEST(SoundFile, LinearPcmComesOutInHostOrderWhateverTheFileOrder)
{
    // 0x1234 shows a missed swap, as it would come out as 0x3412, while 0 and -1 look the same in
    // both orders. The six values make three stereo frames.
    const std::vector<int16_t> frames = {0, 1, -1, 0x1234, -32768, 32767};
    for (bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        SoundSamples s;
        ASSERT_TRUE(decode(lpcm16(frames, 2, little, 44100.0), s));
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.bitsPerChannel, 16);
        EXPECT_EQ(s.sampleRate, 44100);
        EXPECT_EQ(asSamples(s), frames);
    }
}

TEST(SoundFile, EightBitSamplesBecomeUnsigned)
{
    Desc desc;
    desc.bitsPerChannel = 8;
    desc.bytesPerPacket = 1;
    SoundSamples s;
    ASSERT_TRUE(decode(build(desc, {0x00, 0x7F, 0x80, 0xFF}), s));
    EXPECT_EQ(s.bitsPerChannel, 8);
    // The signed range is shifted up by 128: 0x00 becomes 0x80, and 0x80, the lowest signed value,
    // becomes 0x00.
    EXPECT_EQ(s.bytes, (std::vector<uint8_t>{0x80, 0xFF, 0x00, 0x7F}));
}

TEST(SoundFile, Ima4IsDecodedToSixteenBits)
{
    // The block starts at predictor 0 and step index 0, and the low half of each byte comes first,
    // so the codes are 7, 7, 15, 0. They decode to 11, 41, -22 and -13. Reading the high half
    // first would change the fourth sample, which is why samples[3] is checked.
    std::vector<uint8_t> blocks = ima4Block(0x0000, {0x77, 0x0F});
    const std::vector<uint8_t> second = ima4Block(0x0000, {});
    blocks.insert(blocks.end(), second.begin(), second.end());
    // The file holds two blocks of 64 samples. A claim of 40 packets must not make the decoder
    // read or report more than these 128 samples.
    for (int64_t claimed : {2, 40}) {
        SCOPED_TRACE(claimed);
        SoundSamples s;
        ASSERT_TRUE(decode(ima4(blocks, 1, claimed), s));
        EXPECT_EQ(s.bitsPerChannel, 16);
        EXPECT_EQ(s.channels, 1);
        const std::vector<int16_t> samples = asSamples(s);
        ASSERT_EQ(samples.size(), 128u); // blocks × 128 bytes, whatever the claim
        EXPECT_EQ(samples[0], 11);
        EXPECT_EQ(samples[3], -13);
    }
}

TEST(SoundFile, Ima4WithoutPacketTableCountsPacketsFromTheDataSize)
{
    Desc desc;
    desc.formatId = kIma4;
    desc.bytesPerPacket = 34;
    desc.framesPerPacket = 64;
    SoundSamples s;
    // One 34-byte block is a 2-byte header and 32 bytes of 4-bit codes, so 64 samples or 128
    // bytes.
    ASSERT_TRUE(decode(build(desc, ima4Block(0x0000, {0x77})), s));
    EXPECT_EQ(s.bytes.size(), 128u);
}

TEST(SoundFile, APacketTableAfterTheAudioIsRead)
{
    Desc desc;
    desc.formatId = kIma4;
    desc.bytesPerPacket = 34;
    desc.framesPerPacket = 64;
    std::vector<uint8_t> file = build(desc, ima4Block(0x0000, {0x77}));
    const std::vector<uint8_t> second = ima4Block(0x0000, {});
    file.insert(file.end(), second.begin(), second.end()); // two blocks present
    // Patches the last byte of the big-endian chunk size. Counting back from the end there are 68
    // bytes of audio, then the 4-byte edit count, then the size. The new value 72 fits in one
    // byte, so the other seven stay zero.
    file[file.size() - 68 - 4 - 1] = 4 + 68;                 // and declared
    putChunkHeader(file, "pakt", 24);
    putU64(file, 1); // one packet claimed
    putU64(file, 64);
    putU64(file, 0);
    putChunkHeader(file, "free", 1000); // damage after the audio is ignored
    SoundSamples s;
    ASSERT_TRUE(decode(file, s));
    // Two blocks would give 256 bytes, so 128 proves that the table's single packet was applied
    // even though it follows the audio.
    EXPECT_EQ(s.bytes.size(), 128u);
}

TEST(SoundFile, DataChunkSizesTheFileDoesNotBackKeepTheBytesPresent)
{
    const std::vector<uint8_t> audio = {1, 0, 2, 0, 3, 0};
    Desc desc;
    // The declared size includes the 4-byte edit count. -1 marks an open-ended chunk and 1004 runs
    // past the end, so both yield the 6 bytes present; 8 leaves 4 bytes of audio.
    for (int64_t declared : {int64_t(-1), int64_t(4 + 1000), int64_t(4 + 4)}) {
        SCOPED_TRACE(declared);
        SoundSamples s;
        ASSERT_TRUE(decode(build(desc, audio, -1, declared), s));
        EXPECT_EQ(s.bytes.size(), declared == 8 ? 4u : 6u);
    }
}

struct RefusedCase {
    const char* name;
    std::vector<uint8_t> file;
    const char* logText;
};

std::vector<RefusedCase> refusedCases()
{
    // Starts from a valid description with four bytes of audio and changes one thing, so the
    // refusal can be put down to that change.
    auto with = [](auto change) {
        Desc desc;
        change(desc);
        return build(desc, {0, 0, 0, 0});
    };
    std::vector<uint8_t> descNotFirst = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
    putChunkHeader(descNotFirst, "free", 0);
    putDesc(descNotFirst, Desc());
    std::vector<uint8_t> truncatedDesc = build(Desc(), {});
    // The file header takes 8 bytes and the chunk header 12, so only 10 of the description's 32
    // bytes remain.
    truncatedDesc.resize(30);
    std::vector<uint8_t> hugeChunk = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
    putDesc(hugeChunk, Desc());
    // Adding this size to a position would overflow a signed 64-bit number, so the bound has to
    // hold without such a sum.
    putChunkHeader(hugeChunk, "info", INT64_MAX);
    std::vector<uint8_t> noData = {'c', 'a', 'f', 'f', 0, 1, 0, 0};
    putDesc(noData, Desc());
    // The NaN row matters because NaN compares false with both ends of a range, so a check for too
    // low or too high alone would let it through.
    return {
        {"empty", {}, "no CAF header"},
        {"a WAV file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no CAF header"},
        {"desc not first", descNotFirst, "the first chunk is not 'desc'"},
        {"truncated desc", truncatedDesc, "chunk size beyond the end"},
        {"chunk larger than the file", hugeChunk, "chunk size beyond the end"},
        {"no data chunk", noData, "no 'desc' or 'data' chunk"},
        {"AAC", with([](Desc& d) { d.formatId = 0x61616320; }), "format 'aac '"},
        {"float samples", with([](Desc& d) { d.formatFlags = 1 | kLittleEndian; d.bitsPerChannel = 32; }), "floating-point"},
        {"24-bit samples", with([](Desc& d) { d.bitsPerChannel = 24; }), "24-bit samples"},
        {"three channels", with([](Desc& d) { d.channels = 3; }), "3 channels"},
        {"no channels", with([](Desc& d) { d.channels = 0; }), "0 channels"},
        {"rate 0", with([](Desc& d) { d.sampleRate = 0.0; }), "sample rate out of range"},
        {"rate NaN", with([](Desc& d) { d.sampleRate = std::nan(""); }), "sample rate out of range"},
        {"rate huge", with([](Desc& d) { d.sampleRate = 1e300; }), "sample rate out of range"},
    };
}

TEST(SoundFile, RefusesWhatItCannotPlayWithALogLine)
{
    for (const RefusedCase& c : refusedCases()) {
        SCOPED_TRACE(c.name);
        // A fresh observer for each row keeps an earlier row's log line from satisfying this one.
        RecordingLogObserver log;
        SoundSamples s;
        // A leftover value shows that a refusal resets the output instead of leaving it untouched.
        s.channels = 9;
        EXPECT_FALSE(decode(c.file, s));
        EXPECT_TRUE(log.contains("test.caf")) << "no log line";
        EXPECT_TRUE(log.contains(c.logText));
        EXPECT_EQ(s.channels, 0);
        EXPECT_TRUE(s.bytes.empty());
    }
}
