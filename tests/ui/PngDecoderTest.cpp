/*
 * Feeds PNG files built in memory to decodePng and compares pixels, printed text and log lines.
 * Test images come from patternPng, are adjusted field by field and encoded, while expectedBgra
 * gives the reference pixels. Refusals surface in two ways: a bad signature, missing chunks, an
 * unsupported format or an unknown filter print to standard output, while bad sizes, palettes or
 * data go to the log. In both cases the image is null. The last test asks the kernel whether a
 * large pixel buffer was advised to use huge pages.
 */
#include "nxkit/ui/PngDecoder.h"

#include "nxkit/ui/TextureLimits.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/TestPng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// image is null on failure; printed holds what went to standard output during the call.
struct Decoded {
    std::unique_ptr<DecodedImage> image;
    std::string printed;
};

// The inflater lives for this call alone while the image is returned, so the pixels must not
// depend on it. GoogleTest allows one capture of standard output at a time, so calls to this
// helper cannot be nested.
Decoded decode(const std::vector<uint8_t>& bytes)
{
    auto inflater = std::make_unique<Inflater>();
    testing::internal::CaptureStdout();
    Decoded result;
    result.image = decodePng(*inflater, bytes.data(), bytes.size());
    result.printed = testing::internal::GetCapturedStdout();
    return result;
}

std::vector<uint8_t> pixelsOf(const DecodedImage& image)
{
    return std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + image.byteCount());
}

/// Overwrites the IHDR field at the offset (from the IHDR data start) and
/// fixes nothing else: the CRC is not checked.
std::vector<uint8_t> withHeaderByte(std::vector<uint8_t> file, size_t offset, uint8_t value)
{
    // 16 skips the 8-byte signature and the chunk's length and type, 4 bytes each. From there
    // width is at 0, height at 4, bit depth at 8, colour type at 9, compression at 10 and
    // interlacing at 12.
    file[16 + offset] = value;
    return file;
}

class PngDecoderTest : public testing::Test {
protected:
    // The cap is global. One test lowers it to 64, which must not carry over to the 2048-pixel
    // picture.
    void TearDown() override { TextureLimits::setMaxDimension(0); }
};

} // namespace

TEST_F(PngDecoderTest, DecodesEveryColourTypeAndDepth)
{
    struct Case {
        const char* name = nullptr;
        TestPng png;
    };
    // The arguments are colour type, bit depth, width and height. Type 2 is rgb, 3 palette, 4 grey
    // with alpha, 6 rgba.
    auto split = patternPng(6, 8, 6, 9);
    split.idatChunks = 3;
    auto stored = patternPng(6, 8, 5, 5);
    // Level 0 makes zlib store the data uncompressed, which takes the inflater through its stored
    // blocks.
    stored.compressionLevel = 0;
    auto longAlpha = patternPng(3, 2, 4, 2);
    longAlpha.transparency.assign(9, 77); // longer than the four palette entries
    const Case kCases[] = {
        {"rgb 8, odd width", patternPng(2, 8, 5, 7)},
        {"palette 1 bit", patternPng(3, 1, 13, 6)},
        {"palette 2 bit", patternPng(3, 2, 7, 6)},
        {"palette 4 bit", patternPng(3, 4, 5, 6)},
        {"palette 8 bit", patternPng(3, 8, 9, 6)},
        {"grey and alpha 8", patternPng(4, 8, 6, 6)},
        {"rgba 8", patternPng(6, 8, 8, 11)},
        {"rgba in three IDAT chunks", split},
        {"rgba in stored blocks", stored},
        {"tRNS longer than the palette", longAlpha},
        {"one pixel", patternPng(6, 8, 1, 1)},
        // wide rows: whole 16-byte steps of the Up filter and of long back-references, with a tail after them
        {"rgba 8, 67 wide", patternPng(6, 8, 67, 40)},
        {"grey and alpha 8, 45 wide", patternPng(4, 8, 45, 12)},
    };
    // The narrow palette cases end their rows inside a byte: 13 pixels at 1 bit take two bytes
    // with 3 bits unused. Of the wide rows, 67 rgba pixels are 268 bytes, sixteen steps of 16 and
    // a tail of 12; 45 grey and alpha pixels are 90 bytes, five steps and a tail of 10.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Decoded result = decode(encodeTestPng(c.png));
        ASSERT_NE(result.image, nullptr) << result.printed;
        EXPECT_EQ(result.image->width, c.png.width);
        EXPECT_EQ(result.image->height, c.png.height);
        EXPECT_TRUE(pixelsOf(*result.image) == expectedBgra(c.png));
        EXPECT_EQ(result.printed, "");
    }
}

TEST_F(PngDecoderTest, SplitDataDecodesLikeOneChunk)
{
    TestPng png = patternPng(3, 4, 9, 9);
    const Decoded one = decode(encodeTestPng(png));
    // The chunk borders cut the compressed stream at arbitrary points, so the decoder has to carry
    // its state across them.
    png.idatChunks = 3;
    const Decoded three = decode(encodeTestPng(png));
    ASSERT_NE(one.image, nullptr);
    ASSERT_NE(three.image, nullptr);
    EXPECT_TRUE(pixelsOf(*one.image) == pixelsOf(*three.image));
}

TEST_F(PngDecoderTest, PaletteTransparencyAppliesByIndex)
{
    TestPng png;
    png.width = 3;
    png.height = 1;
    png.colorType = 3;
    png.bitDepth = 2;
    png.samples = {0, 1, 2};
    png.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    // One alpha for three palette entries: index 0 becomes transparent, the others default to 255.
    png.transparency = {0};
    const Decoded result = decode(encodeTestPng(png));
    ASSERT_NE(result.image, nullptr);
    // Pixels are blue, green, red, alpha, so entry 10, 20, 30 comes out as 30, 20, 10. Its colour
    // survives an alpha of 0, so it is not premultiplied.
    const std::vector<uint8_t> expected = {30, 20, 10, 0, 60, 50, 40, 255, 90, 80, 70, 255};
    EXPECT_TRUE(pixelsOf(*result.image) == expected);
}

TEST_F(PngDecoderTest, RejectsWhatItDoesNotDecodeWithItsMessage)
{
    const std::vector<uint8_t> good = encodeTestPng(patternPng(6, 8, 4, 4));
    std::vector<uint8_t> badSignature = good;
    badSignature[0] = 0x88;
    // 33 is 8 for the signature plus 25 for the IHDR chunk: length 4, type 4, data 13, CRC 4.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 33); // signature and IHDR
    // The filter method stays a fixed 0 because none of the cases changes it.
    const std::string wrongType = "Wrong png type:\n colortype = %c\n compressMeth = %m\n bitDepth = %b\n"
                                  " filterMeth = 0\n interMeth = %i\n";
    auto typeText = [&](int colorType, int compression, int depth, int interlace) {
        std::string text = wrongType;
        text.replace(text.find("%c"), 2, std::to_string(colorType));
        text.replace(text.find("%m"), 2, std::to_string(compression));
        text.replace(text.find("%b"), 2, std::to_string(depth));
        text.replace(text.find("%i"), 2, std::to_string(interlace));
        return text;
    };
    TestPng filter5 = patternPng(6, 8, 4, 4);
    filter5.cycleFilters = false;
    // The filter byte lies inside the compressed data, so it cannot be patched in the finished
    // file. The rows are filtered, changed and compressed again, then placed behind the good
    // header, which has the same size and format.
    std::vector<uint8_t> rows = filterTestPngRows(filter5, packTestPngRows(filter5));
    // The first byte of a row names its filter; PNG defines 0 to 4.
    rows[0] = 5;
    std::vector<uint8_t> badFilter(good.begin(), good.begin() + 33);
    const std::vector<uint8_t> data = zlibCompress(rows, 9);
    appendTestPngChunk(badFilter, "IDAT", data.data(), data.size());
    appendTestPngChunk(badFilter, "IEND", nullptr, 0);

    struct Case {
        const char* name = nullptr;
        std::vector<uint8_t> bytes;
        std::string printed;
    };
    const Case kCases[] = {
        {"first byte not 0x89", badSignature, "PNG signature is not valid\n"},
        {"shorter than a signature", {0x89, 'P', 'N'}, "PNG signature is not valid\n"},
        {"no IDAT", noData, "Missing required chunks\n"},
        {"grey", withHeaderByte(good, 9, 0), typeText(0, 0, 8, 0)},
        {"16 bits", withHeaderByte(good, 8, 16), typeText(6, 0, 16, 0)},
        {"rgba at 4 bits", withHeaderByte(good, 8, 4), typeText(6, 0, 4, 0)},
        {"rgb at 2 bits", withHeaderByte(withHeaderByte(good, 9, 2), 8, 2), typeText(2, 0, 2, 0)},
        {"interlaced", withHeaderByte(good, 12, 1), typeText(6, 0, 8, 1)},
        {"compression 1", withHeaderByte(good, 10, 1), typeText(6, 1, 8, 0)},
        {"filter type 5", badFilter, "Unsupported filter\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Decoded result = decode(c.bytes);
        EXPECT_EQ(result.image, nullptr);
        // The whole text is compared, so any additional output fails too.
        EXPECT_EQ(result.printed, c.printed);
    }
}

TEST_F(PngDecoderTest, DataPastTheLastRowIsIgnored)
{
    struct Case {
        const char* name;
        int level;
        std::vector<uint8_t> trailing;
    };
    // A row of 16 rgba pixels is 64 bytes plus one filter byte. The picture takes 16 × 65 = 1040
    // bytes, and whatever follows is surplus.
    std::vector<uint8_t> oneMoreRow(65, 0x5A);
    oneMoreRow[0] = 0; // the filter byte
    const Case kCases[] = {
        // one colour throughout and one more row of it: the rows' repeat runs on across the end
        {"a match crossing the end", 9, oneMoreRow},
        {"a stored block crossing the end", 0, std::vector<uint8_t>(100, 0x5A)},
        {"literals past the end", 9, {1, 7, 3, 250, 9}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestPng png = patternPng(6, 8, 16, 16);
        std::fill(png.samples.begin(), png.samples.end(), uint8_t{0x5A});
        png.cycleFilters = false;
        png.compressionLevel = c.level;
        png.trailing = c.trailing;
        // Created before decoding so that it sees the messages; surplus data must not even cause a
        // warning.
        RecordingLogObserver log;
        const Decoded result = decode(encodeTestPng(png));
        ASSERT_NE(result.image, nullptr);
        EXPECT_EQ(expectedBgra(png), pixelsOf(*result.image));
        EXPECT_TRUE(log.messages.empty());
    }
}

TEST_F(PngDecoderTest, BadDataFailsWithALogLine)
{
    TextureLimits::setMaxDimension(64);
    TestPng pastPalette = patternPng(3, 4, 4, 4);
    // 4-bit indices address 16 colours, but five remain.
    pastPalette.palette.resize(3 * 5); // indices reach 15
    TestPng noPalette = patternPng(3, 8, 4, 4);
    noPalette.palette.clear();
    noPalette.transparency.clear();
    TestPng oddPalette = patternPng(3, 1, 4, 4);
    // Two colours make 6 bytes; a seventh no longer divides by three.
    oddPalette.palette.push_back(7);
    const std::vector<uint8_t> good = encodeTestPng(patternPng(6, 8, 4, 4));
    std::vector<uint8_t> wide = good;
    // Width is big-endian in bytes 16 to 19: 0, 0, 1, 4 is 256 + 4 = 260. Height follows in bytes
    // 20 to 23, and the same change gives 260 there.
    wide[16 + 2] = 0x01; // width 260
    std::vector<uint8_t> tall = good;
    tall[16 + 6] = 0x01;
    TestPng split = patternPng(6, 8, 8, 8);
    split.idatChunks = 3;
    std::vector<uint8_t> truncated = encodeTestPng(split);
    // 12 bytes are the whole IEND chunk. The next 10 are the last IDAT's CRC of 4 and 6 bytes of
    // its data.
    truncated.resize(truncated.size() - 12 - 10); // into the last IDAT
    std::vector<uint8_t> zeroWidth = good;
    std::memset(zeroWidth.data() + 16, 0, 4);

    struct Case {
        const char* name = nullptr;
        std::vector<uint8_t> bytes;
        std::string logged;
    };
    const Case kCases[] = {
        {"index past the palette", encodeTestPng(pastPalette), "PNG palette index past the 5 palette entries"},
        {"palette missing", encodeTestPng(noPalette), "PNG palette is missing or malformed"},
        {"palette not in triples", encodeTestPng(oddPalette), "PNG palette is missing or malformed"},
        {"wider than the cap", wide, "PNG size 260 x 4 is outside 1 to 64"},
        {"taller than the cap", tall, "PNG size 4 x 260 is outside 1 to 64"},
        {"zero width", zeroWidth, "PNG size 0 x 4 is outside 1 to 64"},
        {"data cut short", truncated, "PNG data is broken or short"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        const Decoded result = decode(c.bytes);
        EXPECT_EQ(result.image, nullptr);
        // On a mismatch the first logged line is shown, or nothing if the log stayed empty.
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

namespace {

/// The flags of the mapping holding `address`, as /proc/self/smaps lists them ("rd wr mr ...").
std::string mappingFlags(const void* address)
{
    const auto wanted = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t from = 0, to = 0;
        // A mapping starts with a line holding its address range, and its details follow. A detail
        // line such as AnonHugePages begins with a hexadecimal digit but has no dash after it, so
        // fewer than two values are read and the current mapping stays in force. The end address
        // is exclusive.
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &from, &to) == 2)
            inside = wanted >= from && wanted < to;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return {};
}

} // namespace

// A picture near the texture limit is filled through huge pages: its first write costs a fraction of the faults.
TEST_F(PngDecoderTest, ALargePicturesPixelsAreAdvisedHugePages)
{
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    const Decoded large = decode(encodeTestPng(patternPng(6, 8, 2048, 2048)));
    ASSERT_NE(large.image, nullptr);
    // 2048 × 2048 × 4 is 16 MiB. Below the threshold the flag would not be expected, and the check
    // after this would mean nothing.
    ASSERT_GE(large.image->byteCount(), kHugePageAdviceBytes);
    // the middle of the buffer: its ends may share pages with the allocator's own
    const uint8_t* middle = large.image->pixels.get() + large.image->byteCount() / 2;
    // hg is the kernel's mark for memory advised to use huge pages.
    EXPECT_NE(mappingFlags(middle).find(" hg "), std::string::npos) << mappingFlags(middle);
}
