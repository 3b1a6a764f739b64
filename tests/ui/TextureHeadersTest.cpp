/*
 * Feeds hand-built file buffers to the raw, PVR and DDS header readers and checks which ones they
 * accept. Each test is a table whose rows pair a buffer with the expected verdict, and a row's
 * name appears in the failure trace. A rejected buffer is checked only for its verdict, plus the
 * log message for raw files; an accepted PVR or DDS buffer must also report the right pixel
 * format.
 */
#include "nxkit/ui/TextureHeaders.h"

#include "nxkit/ui/TextureLimits.h"
#include "nxkit/ui/TexturePixelFormat.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/TestTextureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The size stored in a raw header must equal width × height × bytes per pixel: 4 × 2 × 4 = 32, 3 ×
// 3 × 2 = 18 and 5 × 1 × 1 = 5. Both 31 and 33 fail for the first image, so a larger size is no
// better than a smaller one.
TEST(TextureHeaders, RawHeaderMustAgreeWithItsSize)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    // Each row built by rawPixelFile has an empty payload, so the accepted rows show that the
    // verdict rests on the header alone.
    const std::vector<uint8_t> none;
    // The zero width and over the cap rows carry sizes that agree with their dimensions, 0 and
    // 5000 × 1 × 1. The size comparison therefore cannot be what rejects them.
    const Case kCases[] = {
        {"rgba 4 x 2", rawPixelFile(0x07, 4, 2, 0, 32, none, 10), true},
        {"565 3 x 3", rawPixelFile(0x08, 3, 3, 1, 18, none, 10), true},
        {"one channel 5 x 1", rawPixelFile(0x07, 5, 1, 4, 5, none, 10), true},
        {"size one short", rawPixelFile(0x07, 4, 2, 0, 31, none, 10), false},
        {"size one long", rawPixelFile(0x07, 4, 2, 0, 33, none, 10), false},
        {"format 5", rawPixelFile(0x07, 4, 2, 5, 32, none, 10), false},
        {"format 255", rawPixelFile(0x07, 4, 2, 255, 32, none, 10), false},
        {"zero width", rawPixelFile(0x07, 0, 2, 0, 0, none, 10), false},
        {"over the cap", rawPixelFile(0x07, 5000, 1, 4, 5000, none, 10), false},
        {"another compression", rawPixelFile(0x09, 4, 2, 0, 32, none, 10), false},
        {"header cut short", std::vector<uint8_t>{0xBD, 0x07, 4, 0, 2, 0}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new observer for each row keeps a message logged by an earlier row from counting for
        // this one.
        RecordingLogObserver log;
        RawPixelHeader header;
        EXPECT_EQ(readRawPixelHeader(c.bytes.data(), c.bytes.size(), header), c.ok);
        // Checks both directions: a rejection must be logged, and an accepted header must not log
        // one.
        EXPECT_EQ(log.contains("Raw texture rejected"), !c.ok);
    }
}

// The bytes after the header must cover the first level: 8 × 8 pixels at 4 bits, or 16 × 8 at 2
// bits, is 32 bytes, and 31 is refused.
TEST(TextureHeaders, PvrPayloadMustHoldTheFirstLevel)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int32_t format;
    };
    // Only the header size at offset 0 is overwritten here and in the next buffer; the payload
    // keeps its sufficient 32 bytes, so the header size alone makes them bad.
    std::vector<uint8_t> shortHeader = pvrFile(8, 8, 4, 32);
    putLittle(shortHeader, 0, 40, 4);
    std::vector<uint8_t> headerPastEnd = pvrFile(8, 8, 4, 32);
    putLittle(headerPastEnd, 0, 5000, 4);
    // The huge row has 2^60 pixels. Computed in 32 bits that product wraps to 0, and the 8 payload
    // bytes would then look sufficient, so the size has to be worked out in a wider type or
    // bounded first.
    const Case kCases[] = {
        {"4 bits, 8 x 8", pvrFile(8, 8, 4, 32), true, PIXEL_FORMAT_PVRTC4},
        {"2 bits, 16 x 8", pvrFile(16, 8, 2, 32), true, PIXEL_FORMAT_PVRTC2},
        {"4 bits, one byte short", pvrFile(8, 8, 4, 31), false, 0},
        {"2 bits, one byte short", pvrFile(16, 8, 2, 31), false, 0},
        {"header size below the tag", shortHeader, false, 0},
        {"header size past the end", headerPastEnd, false, 0},
        {"huge", pvrFile(0x40000000, 0x40000000, 4, 8), false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PvrHeader header;
        EXPECT_EQ(readPvrHeader(c.bytes.data(), c.bytes.size(), header), c.ok);
        if (c.ok) {
            EXPECT_EQ(header.pixelFormat, c.format);
        }
    }
}

// DXT data comes in 4 × 4 blocks of 8 bytes for DXT1 and 16 for the others, with partial blocks
// rounded up: 5 × 5 takes 2 × 2 blocks, 64 bytes in DXT5. DXT2 is reported as DXT3 and DXT4 as
// DXT5.
TEST(TextureHeaders, DdsNeedsAKnownCodeAndItsWholeLevel)
{
    const std::vector<uint8_t> block8(8, 0);
    const std::vector<uint8_t> block16(16, 0);
    // Starts as a valid file and is then cut to 40 bytes, well inside the 128 that come before the
    // payload.
    std::vector<uint8_t> headerOnly = ddsFile(4, 4, "DXT1", 8, block8);
    headerOnly.resize(40);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int32_t format;
    };
    const Case kCases[] = {
        {"dxt1", ddsFile(4, 4, "DXT1", 8, block8), true, PIXEL_FORMAT_DXT1},
        {"dxt2", ddsFile(4, 4, "DXT2", 16, block16), true, PIXEL_FORMAT_DXT3},
        {"dxt3", ddsFile(4, 4, "DXT3", 16, block16), true, PIXEL_FORMAT_DXT3},
        {"dxt4", ddsFile(4, 4, "DXT4", 16, block16), true, PIXEL_FORMAT_DXT5},
        {"dxt5, 5 x 5 is four blocks", ddsFile(5, 5, "DXT5", 64, std::vector<uint8_t>(64, 0)), true, PIXEL_FORMAT_DXT5},
        {"unknown code", ddsFile(4, 4, "ATI2", 16, block16), false, 0},
        {"payload short", ddsFile(4, 4, "DXT3", 16, block8), false, 0},
        {"linear size not the level's", ddsFile(8, 8, "DXT1", 8, block8), false, 0},
        {"header cut short", headerOnly, false, 0},
        {"over the cap", ddsFile(8192, 4, "DXT1", 16384, block8), false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DdsHeader header;
        EXPECT_EQ(readDdsHeader(c.bytes.data(), c.bytes.size(), header), c.ok);
        if (c.ok) {
            EXPECT_EQ(header.pixelFormat, c.format);
            // The payload follows the 4-byte magic and the 124-byte DDS header.
            EXPECT_EQ(header.payloadOffset, 128u);
        }
    }
}
