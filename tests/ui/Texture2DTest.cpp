/*
 * Checks how Texture2D takes in pixels, places quads, tiles them and loads images from memory and
 * from files. A test builds its input with the helpers, runs it through a texture held by
 * TexturePtr and compares the public fields and the padded buffer. File tests write to a path from
 * testFilePath and load it through textureFromFile. Where a message matters, a
 * RecordingLogObserver is created before the call that should log it. The size cap in
 * TextureLimits outlives a single texture, so the test that sets it also resets it.
 */
#include "nxkit/ui/Texture2D.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/TextureLimits.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextureFiles.h"
#include "tests/ui/TestTextures.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies the whole buffer, padding included, so comparisons also check the zero columns and rows.
// A texture without pixels gives an empty vector.
std::vector<uint8_t> pixelBytes(const Texture2D& texture)
{
    if (!texture.pixels)
        return {};
    return std::vector<uint8_t>(texture.pixels, texture.pixels + texture.dataLength);
}

// The index counts pixels, not bytes. memcpy reads the value in the machine's own byte order
// without needing an aligned pointer.
uint16_t pixel16(const Texture2D& texture, size_t index)
{
    uint16_t value = 0;
    std::memcpy(&value, texture.pixels + index * 2, 2);
    return value;
}

// The pool is drained only after the load, never between making the path string and using it. The
// format is just a request: raw and JPEG inputs below end up with their own.
TexturePtr textureFromFile(const std::string& path, int32_t format = PIXEL_FORMAT_RGBA8888)
{
    TexturePtr texture = newTexture();
    texture->initWithFile(ZString::createWithUtf8(path.c_str()), false, format);
    ZAutoreleasePool::drain();
    return texture;
}

// The fixed seed gives the same bytes on every run. Random bytes hardly compress, which the split
// file test needs to have enough data for three files.
std::vector<uint8_t> randomBytes(size_t count)
{
    std::mt19937 random(11);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

/// Records the cells `drawTextureTiled` asks for instead of drawing them.
class RecordingTexture : public Texture2D {
public:
    struct Cell {
        float sourceX, sourceY, w, h, x, y;
    };
    // Keeps the cells in call order, which the tiling test relies on when it finds a cell by row
    // and column. The quad index and the flag are dropped.
    void drawQuadPart(int32_t, bool, float sourceX, float sourceY, float w, float h, float x, float y) override
    {
        cells.push_back({sourceX, sourceY, w, h, x, y});
    }
    std::vector<Cell> cells;
};

} // namespace

// A 3 x 5 image grows to 4 x 6, and maxS and maxT give the used share of each side: 3/4 and 5/6.
// The input is all 255, so any zero alpha must come from padding.
TEST(Texture2D, PadsToEvenSidesWithZeros)
{
    TexturePtr texture = newTexture();
    std::vector<uint8_t> bgra(3 * 5 * 4, 255);
    texture->setPixels(bgra.data(), 3, 5, true, true);
    EXPECT_EQ(texture->width, 4u);
    EXPECT_EQ(texture->height, 6u);
    EXPECT_FLOAT_EQ(texture->maxS, 0.75f);
    EXPECT_FLOAT_EQ(texture->maxT, 5.0f / 6.0f);
    EXPECT_TRUE(texture->hasImage);
    ASSERT_EQ(texture->dataLength, 4u * 6u * 4u);
    const std::vector<uint8_t> bytes = pixelBytes(*texture);
    for (uint32_t y = 0; y < 6; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            const uint8_t expected = (x < 3 && y < 5) ? 255 : 0;
            EXPECT_EQ(bytes[(y * 4 + x) * 4 + 3], expected) << x << "," << y;
        }
    }
}

TEST(Texture2D, ConvertsAndPremultipliesIntoEachFormat)
{
    struct Case {
        const char* name;
        int32_t format;
        uint8_t bgra[4];
        std::vector<uint8_t> rgba8888;
        uint16_t packed;
    };
    // Input is B, G, R, A. Half transparent: red 200 x 128 / 255 is 100, green 50 becomes 25 and
    // blue 100 becomes 50. For 565, red 31, green 63 and blue 3 pack into 0xFFE3. For 4444, the
    // top four bits of each channel give 8, 4, 2 and F. In 5551, red 1 gives 0x0800, blue 31 gives
    // 0x003E and alpha the last bit, so 0x083F.
    const Case kCases[] = {
        {"half transparent into 8888", PIXEL_FORMAT_RGBA8888, {100, 50, 200, 128}, {100, 25, 50, 128}, 0},
        {"opaque stays as it is", PIXEL_FORMAT_RGBA8888, {100, 50, 200, 255}, {200, 50, 100, 255}, 0},
        {"565", PIXEL_FORMAT_RGB565, {0x18, 0xFC, 0xF8, 255}, {}, 0xFFE3},
        {"4444", PIXEL_FORMAT_RGBA4444, {0x20, 0x40, 0x80, 255}, {}, 0x842F},
        {"5551 alpha 192 clears the bit", PIXEL_FORMAT_RGBA5551, {0, 0, 0, 192}, {}, 0x0000},
        {"5551 alpha 193 sets the bit", PIXEL_FORMAT_RGBA5551, {0, 0, 0, 193}, {}, 0x0001},
        {"5551 colour", PIXEL_FORMAT_RGBA5551, {0xF8, 0x00, 0x08, 255}, {}, 0x083F},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TexturePtr texture = newTexture();
        texture->pixelFormat = c.format;
        texture->setPixels(c.bgra, 1, 1, true, true);
        ASSERT_NE(texture->pixels, nullptr);
        if (c.format == PIXEL_FORMAT_RGBA8888) {
            // Only the first pixel holds the image; the rest of the 2 x 2 buffer is padding.
            const std::vector<uint8_t> first(texture->pixels, texture->pixels + 4);
            EXPECT_EQ(first, c.rgba8888);
        } else {
            // One pixel is padded to 2 x 2 at two bytes each, so 8 bytes.
            EXPECT_EQ(texture->dataLength, 2u * 2u * 2u);
            EXPECT_EQ(pixel16(*texture, 0), c.packed);
        }
    }
}

// The fourth argument asks for conversion from BGRA, which L8 does not support. The call must then
// leave the texture empty instead of storing the four bytes as they are.
TEST(Texture2D, ConvertingIntoAnotherFormatTakesNothing)
{
    TexturePtr texture = newTexture();
    texture->pixelFormat = PIXEL_FORMAT_L8;
    const uint8_t bgra[4] = {1, 2, 3, 4};
    texture->setPixels(bgra, 1, 1, true, true);
    EXPECT_EQ(texture->pixels, nullptr);
    EXPECT_FALSE(texture->hasImage);
}

TEST(Texture2D, CopiesOrReferencesUnconvertedPixels)
{
    const std::vector<uint8_t> luminance = {10, 20, 30, 40, 50, 60};
    TexturePtr copied = newTexture();
    copied->pixelFormat = PIXEL_FORMAT_L8;
    copied->setPixels(luminance.data(), 3, 2, false, true);
    // Each row of 3 one-byte pixels gets its own zero at the end; padding only the end of the
    // buffer would shift the second row.
    const std::vector<uint8_t> padded = {10, 20, 30, 0, 40, 50, 60, 0};
    EXPECT_EQ(pixelBytes(*copied), padded);
    EXPECT_TRUE(copied->ownsPixels);

    // With both flags false the texture points at the caller's memory. The sides are already even,
    // so no padded copy is needed. The vector is declared before the texture and so is destroyed
    // after it.
    std::vector<uint8_t> caller(4 * 2 * 2, 7);
    TexturePtr referenced = newTexture();
    referenced->pixelFormat = PIXEL_FORMAT_LA88;
    referenced->setPixels(caller.data(), 4, 2, false, false);
    EXPECT_EQ(referenced->pixels, caller.data());
    EXPECT_FALSE(referenced->ownsPixels);
    EXPECT_EQ(referenced->dataLength, 16u);
}

// Content sizes are divided by the scale while the buffer keeps its size: 100 x 60 at scale 2
// gives 50 x 30. A texture coordinate factor is scale over side, so 50 content units x 2/100 reach
// the full width.
TEST(Texture2D, SizesFollowTheScale)
{
    TexturePtr texture = newTexture();
    std::vector<uint8_t> bgra(100 * 60 * 4, 255);
    texture->setPixels(bgra.data(), 100, 60, true, true);
    texture->setScale(2.0f, 2.0f);
    EXPECT_FLOAT_EQ(texture->contentWidth, 50.0f);
    EXPECT_FLOAT_EQ(texture->contentHeight, 30.0f);
    EXPECT_FLOAT_EQ(texture->texCoordFactorX, 2.0f / 100.0f);
    EXPECT_FLOAT_EQ(texture->texCoordFactorY, 2.0f / 60.0f);
}

TEST(Texture2D, QuadsKeepTheirRectanglesAndCoordinates)
{
    TexturePtr texture = newTexture();
    std::vector<uint8_t> bgra(256 * 256 * 4, 255);
    texture->setPixels(bgra.data(), 256, 256, true, true);
    texture->updateSizes();
    texture->reserveQuads(2);
    // Arguments after the rectangle are the rotated flag, blend mode, quad index and scale.
    texture->setQuad(Rect{100, 0, 40, 10}, true, 3, 0, 1.0f);
    texture->setQuad(Rect{10, 20, 30, 40}, false, 7, 1, 0.5f);

    // A rotated quad lies on its side in the texture: the 40 x 10 rectangle at (100, 0) covers 10
    // across and 40 down. Its top-right corner is therefore read at (100, 40) and its bottom-left
    // at (110, 0).
    const Quad2D rotated = texture->quadTexCoordsTable[0];
    EXPECT_FLOAT_EQ(rotated.corners[1].x, 100.0f / 256.0f); // top-right
    EXPECT_FLOAT_EQ(rotated.corners[1].y, 40.0f / 256.0f);
    EXPECT_FLOAT_EQ(rotated.corners[2].x, 110.0f / 256.0f); // bottom-left
    EXPECT_FLOAT_EQ(rotated.corners[2].y, 0.0f);
    const Quad2D upright = texture->quadTexCoordsTable[1];
    EXPECT_FLOAT_EQ(upright.corners[3].x, 40.0f / 256.0f); // unscaled size
    EXPECT_FLOAT_EQ(upright.corners[3].y, 60.0f / 256.0f);
    // The scale of 0.5 changes the reported size, 30 x 40 to 15 x 20, but not the coordinates
    // checked above.
    EXPECT_FLOAT_EQ(texture->getQuadSize(1).x, 15.0f);
    EXPECT_FLOAT_EQ(texture->getQuadSize(1).y, 20.0f);
    EXPECT_EQ(texture->getQuadBlendMode(0), 3);

    // Reserving fewer quads than before must not shrink the table, or quad 1 would be lost.
    texture->reserveQuads(1);
    EXPECT_EQ(texture->quadCapacity, 2);
    texture->offsetQuads(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(texture->quadOffsets[1].y, 2.0f);

    RecordingLogObserver log;
    // Index 2 is the first one past the two reserved, so the quad is refused with a message. Reads
    // outside the range give size 0 and blend mode 7.
    texture->setQuad(Rect{0, 0, 1, 1}, false, 0, 2, 1.0f);
    EXPECT_TRUE(log.contains("Texture quad 2 outside the 2 reserved"));
    EXPECT_FLOAT_EQ(texture->getQuadSize(5).x, 0.0f);
    EXPECT_EQ(texture->getQuadBlendMode(-3), 7);
}

TEST(Texture2D, TilesCellsAfterTheOffset)
{
    // The raw pointer keeps the derived type so that the test can reach the cells; owner holds the
    // reference and releases it.
    auto* recorder = new RecordingTexture();
    TexturePtr owner(recorder);
    RecordingTexture& texture = *recorder;
    texture.reserveQuads(1);
    texture.setQuad(Rect{0, 0, 10, 10}, false, 7, 0, 1.0f);
    drawTextureTiled(&texture, 0, 100, 200, 25, 25, 4, 6);
    ASSERT_EQ(texture.cells.size(), 12u);
    // The offset cuts the first row and column: 10 - 6 leaves height 4 and 10 - 4 leaves width 6.
    // Full tiles of 10 follow, and the last ones fill what remains of 25: height 1 and width 9.
    // That makes 4 rows of 3 cells.
    const float kHeights[] = {4, 10, 10, 1};
    const float kWidths[] = {6, 10, 9};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const RecordingTexture::Cell& cell = texture.cells[row * 3 + column];
            EXPECT_FLOAT_EQ(cell.h, kHeights[row]);
            EXPECT_FLOAT_EQ(cell.w, kWidths[column]);
            EXPECT_FLOAT_EQ(cell.sourceX, column == 0 ? 4.0f : 0.0f);
            EXPECT_FLOAT_EQ(cell.sourceY, row == 0 ? 6.0f : 0.0f);
        }
    }
    // Cell 4 is row 1, column 1, so it starts after the shortened first cells: 100 + 6 and 200 +
    // 4.
    EXPECT_FLOAT_EQ(texture.cells[4].x, 106.0f);
    EXPECT_FLOAT_EQ(texture.cells[4].y, 204.0f);

    struct Empty {
        const char* name;
        float w, h, offsetX, offsetY;
    };
    const Empty kEmpty[] = {
        {"no width", 0, 25, 0, 0},
        {"negative height", 25, -1, 0, 0},
        {"offset as large as the tile", 25, 25, 10, 0},
    };
    for (const Empty& e : kEmpty) {
        SCOPED_TRACE(e.name);
        // Drops the cells of the earlier call, which would otherwise hide whether this one drew
        // nothing.
        texture.cells.clear();
        drawTextureTiled(&texture, 0, 0, 0, e.w, e.h, e.offsetX, e.offsetY);
        EXPECT_TRUE(texture.cells.empty());
    }
}

TEST(Texture2D, DecodesEveryKindFromMemory)
{
    TestPng png;
    png.width = 3;
    png.height = 1;
    // RGBA order. The first pixel premultiplies to 100, 25, 50, 128, the same result the WebP case
    // expects.
    png.samples = {200, 50, 100, 128, 1, 2, 3, 255, 0, 0, 0, 0};
    const std::vector<uint8_t> pngBytes = encodeTestPng(png);
    std::vector<uint8_t> rgb(16 * 8 * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgb[i] = 250;
    const std::vector<uint8_t> jpegBytes = encodeTestJpeg(16, 8, rgb, 95);
    const std::vector<uint8_t> webpBytes = encodeTestWebp(1, 1, {200, 50, 100, 128});
    const std::vector<uint8_t> ddsBytes = ddsFile(4, 4, "DXT3", 16, std::vector<uint8_t>(16, 9));
    const std::vector<uint8_t> pvrBytes = pvrFile(8, 8, 2, 16);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t format;
        uint32_t width;
        uint32_t height;
        uint32_t dataLength;
        std::vector<uint8_t> firstPixel;
    };
    // PNG 3 x 1 pads to 4 x 2, so 32 bytes, and WebP 1 x 1 to 2 x 2, so 16. One 4 x 4 DXT3 block
    // takes 16 bytes, as do 8 x 8 pixels at 2 bits. These two keep their payload untouched and
    // replace the requested format with their own. JPEG is lossy, so its first pixel is not
    // compared here.
    const Case kCases[] = {
        {"png, premultiplied", pngBytes, PIXEL_FORMAT_RGBA8888, 4, 2, 32, {100, 25, 50, 128}},
        {"jpeg", jpegBytes, PIXEL_FORMAT_RGBA8888, 16, 8, 16 * 8 * 4, {}},
        {"webp, premultiplied", webpBytes, PIXEL_FORMAT_RGBA8888, 2, 2, 16, {100, 25, 50, 128}},
        {"dds dxt3, unpadded", ddsBytes, PIXEL_FORMAT_DXT3, 4, 4, 16, {9, 9, 9, 9}},
        {"pvr 2 bits", pvrBytes, PIXEL_FORMAT_PVRTC2, 8, 8, 16, {0, 1, 2, 3}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TexturePtr texture = newTexture();
        texture->initWithData(c.bytes.data(), c.bytes.size(), false, PIXEL_FORMAT_RGBA8888);
        EXPECT_EQ(texture->pixelFormat, c.format);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->dataLength, c.dataLength);
        ASSERT_NE(texture->pixels, nullptr);
        if (!c.firstPixel.empty()) {
            EXPECT_EQ(std::vector<uint8_t>(texture->pixels, texture->pixels + 4), c.firstPixel);
        }
    }
}

TEST(Texture2D, JpegComesOutAsRgba)
{
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 30;
        rgb[i + 1] = 160;
        rgb[i + 2] = 220;
    }
    const std::vector<uint8_t> bytes = encodeTestJpeg(16, 16, rgb, 100);
    TexturePtr texture = newTexture();
    // Asks for 565 on purpose: JPEG must ignore the request and stay 8888. The three channels
    // differ widely, so swapped red and blue would fail, while the tolerance of 3 allows for lossy
    // coding.
    texture->initWithData(bytes.data(), bytes.size(), false, PIXEL_FORMAT_RGB565);
    ASSERT_NE(texture->pixels, nullptr);
    EXPECT_EQ(texture->pixelFormat, PIXEL_FORMAT_RGBA8888);
    EXPECT_NEAR(texture->pixels[0], 30, 3);
    EXPECT_NEAR(texture->pixels[1], 160, 3);
    EXPECT_NEAR(texture->pixels[2], 220, 3);
    EXPECT_EQ(texture->pixels[3], 255);
}

TEST(Texture2D, BadOrUnknownBytesDecodeNothing)
{
    std::vector<uint8_t> brokenJpeg = encodeTestJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 0), 90);
    // Keeps the signature, so the bytes are still taken for a JPEG, but ends before any image
    // data.
    brokenJpeg.resize(40);
    std::vector<uint8_t> brokenWebp = encodeTestWebp(2, 2, std::vector<uint8_t>(16, 255));
    brokenWebp.resize(brokenWebp.size() - 4);
    std::vector<uint8_t> hugeWebp = encodeTestWebp(2, 2, std::vector<uint8_t>(16, 255));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string logged;
        uint32_t cap = 0;
    };
    // The number after the message is the size cap, with 0 where none is given. The cap applies to
    // either side: 8 x 4 fails at 7 although 4 would pass. The last PVR needs 8 x 8 x 4 / 8 = 32
    // bytes and gets 31.
    const Case kCases[] = {
        {"unknown bytes", {1, 2, 3, 4, 5}, "hold no known image"},
        {"zlib raw in memory", rawPixelFile(0x07, 2, 2, 0, 16, {}, 0), "decoded from files only"},
        {"jpeg cut short", brokenJpeg, "JPEG"},
        {"webp cut short", brokenWebp, "WebP data cannot be decoded"},
        {"webp over the cap", hugeWebp, "WebP size 2 x 2 is outside 1 to 1", 1},
        {"jpeg over the cap", encodeTestJpeg(8, 4, std::vector<uint8_t>(8 * 4 * 3, 9), 90), "JPEG size 8 x 4 is outside 1 to 7", 7},
        {"dds of an unknown code", ddsFile(4, 4, "RGBA", 16, std::vector<uint8_t>(64, 1)), "DDS texture rejected"},
        {"pvr payload short", pvrFile(8, 8, 4, 31), "PVR texture rejected: payload shorter"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        TextureLimits::setMaxDimension(c.cap);
        TexturePtr texture = newTexture();
        texture->initWithData(c.bytes.data(), c.bytes.size(), false, PIXEL_FORMAT_RGBA8888);
        // Resets the cap before the checks, since it would otherwise carry over into later cases
        // and tests.
        TextureLimits::setMaxDimension(0);
        EXPECT_EQ(texture->pixels, nullptr);
        EXPECT_FALSE(texture->hasImage);
        // A failed load must leave the pixel format at the requested one as well.
        EXPECT_EQ(texture->pixelFormat, PIXEL_FORMAT_RGBA8888);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(Texture2D, RawZlibFileContinuesInNumberedFiles)
{
    const std::vector<uint8_t> pixels = randomBytes(20 * 20 * 4);
    const std::vector<uint8_t> compressed = zlibCompress(pixels, 9);
    // The cuts at 400 and 1000 need more bytes than that, or the iterators below would run past
    // the end.
    ASSERT_GT(compressed.size(), 1000u);
    const std::string path = testFilePath("split.raw");
    const std::vector<uint8_t> first(compressed.begin(), compressed.begin() + 400);
    // The header gives the compressed size of all pieces together, not of the 400 bytes in this
    // file. The rest is looked for under the same path with 1, 2 and so on added.
    writeTestFile(path, rawPixelFile(0x07, 20, 20, 0, 1600, first, static_cast<uint32_t>(compressed.size())));
    writeTestFile(path + "1", std::vector<uint8_t>(compressed.begin() + 400, compressed.begin() + 1000));
    writeTestFile(path + "2", std::vector<uint8_t>(compressed.begin() + 1000, compressed.end()));

    TexturePtr texture = textureFromFile(path);
    ASSERT_NE(texture->pixels, nullptr);
    EXPECT_EQ(texture->width, 20u);
    EXPECT_EQ(pixelBytes(*texture), pixels);

    // With the last piece gone the total can no longer be reached, and the load must fail as a
    // whole instead of keeping the part already read.
    std::remove((path + "2").c_str());
    RecordingLogObserver log;
    TexturePtr missing = textureFromFile(path);
    EXPECT_EQ(missing->pixels, nullptr);
    EXPECT_TRUE(log.contains("continuation"));
}

TEST(Texture2D, RawFilesTakeTheirHeaderFormat)
{
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8}; // 2 x 2, RGB 565
    const std::vector<uint8_t> zlibPayload = zlibCompress(pixels, 9);
    std::vector<uint8_t> zstdPayload(ZSTD_compressBound(pixels.size()));
    // ZSTD_compress returns the true frame size, so the buffer goes from the upper bound down to
    // it.
    zstdPayload.resize(ZSTD_compress(zstdPayload.data(), zstdPayload.size(), pixels.data(), pixels.size(), 3));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool ok;
    };
    const uint32_t zlibSize = static_cast<uint32_t>(zlibPayload.size());
    const uint32_t zstdSize = static_cast<uint32_t>(zstdPayload.size());
    // Format 1 in the header means 565 and wins over the 8888 that textureFromFile asks for. Four
    // pixels of two bytes make 8, so a stated size of 16 is refused. The short zstd case claims
    // one byte more than the file holds.
    const Case kCases[] = {
        {"zlib", rawPixelFile(0x07, 2, 2, 1, 8, zlibPayload, zlibSize), true},
        {"zstd", rawPixelFile(0x08, 2, 2, 1, 8, zstdPayload, zstdSize), true},
        {"zstd payload short", rawPixelFile(0x08, 2, 2, 1, 8, zstdPayload, zstdSize + 1), false},
        {"size not width x height x 2", rawPixelFile(0x07, 2, 2, 1, 16, zlibPayload, zlibSize), false},
        {"format above 4", rawPixelFile(0x07, 2, 2, 9, 8, zlibPayload, zlibSize), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = testFilePath("format.raw");
        writeTestFile(path, c.file);
        TexturePtr texture = textureFromFile(path);
        if (!c.ok) {
            EXPECT_EQ(texture->pixels, nullptr);
            continue;
        }
        EXPECT_EQ(texture->pixelFormat, PIXEL_FORMAT_RGB565);
        EXPECT_EQ(pixelBytes(*texture), pixels);
    }
}

/// The raw decoders write straight into the padded buffer: the rows must land
/// at the padded stride with zero padding, and what a bad frame did not give is zero.
TEST(Texture2D, RawFilesDecodeIntoThePaddedBuffer)
{
    const uint16_t w = 3;
    const uint16_t h = 3;
    const std::vector<uint8_t> pixels = randomBytes(size_t{w} * h * 4);
    // Three pixels take 12 bytes, but a padded row takes 16. Each row is copied to its own stride,
    // and the last column and row stay zero.
    std::vector<uint8_t> padded(4 * 4 * 4, 0);
    for (size_t y = 0; y < h; ++y)
        std::memcpy(padded.data() + y * 16, pixels.data() + y * 12, 12);
    auto zstd = [](const std::vector<uint8_t>& data) {
        std::vector<uint8_t> frame(ZSTD_compressBound(data.size()));
        frame.resize(ZSTD_compress(frame.data(), frame.size(), data.data(), data.size(), 3));
        return frame;
    };
    const std::vector<uint8_t> whole = zstd(pixels);
    std::vector<uint8_t> garbled = whole;
    // Starts after the four magic bytes, so the data still looks like a zstd frame and fails only
    // while it is decompressed.
    for (size_t i = 4; i < garbled.size(); ++i)
        garbled[i] ^= 0x5A;
    // the first two rows only: a valid frame, shorter than the image
    const std::vector<uint8_t> firstRows = zstd(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 24));
    std::vector<uint8_t> firstRowsPadded(padded.size(), 0);
    // Two padded rows are 32 bytes, matching the 24 unpadded bytes in the frame.
    std::memcpy(firstRowsPadded.data(), padded.data(), 32);
    const std::vector<uint8_t> deflated = zlibCompress(pixels, 9);
    const uint32_t size = static_cast<uint32_t>(pixels.size());
    // The header states the full 36 pixel bytes even for the short frame, and the compressed size
    // fits the payload. The bad cases therefore pass the header checks and fail in the frame
    // itself.
    auto file = [&](uint8_t compression, const std::vector<uint8_t>& payload) {
        return rawPixelFile(compression, w, h, 0, size, payload, static_cast<uint32_t>(payload.size()));
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> expected;
        std::string logged;
    };
    // A bad frame does not drop the texture: it keeps its size and hasImage, with zeros for
    // whatever was not decoded. This differs from a bad header, which leaves no pixels.
    const Case kCases[] = {
        {"zstd, odd sides", file(0x08, whole), padded, ""},
        {"zlib, odd sides", file(0x07, deflated), padded, ""},
        {"zstd frame garbled", file(0x08, garbled), std::vector<uint8_t>(padded.size(), 0), "did not decompress"},
        {"zstd frame of two rows", file(0x08, firstRows), firstRowsPadded, "has 24 of 36 pixel bytes"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = testFilePath("padded.raw");
        writeTestFile(path, c.file);
        RecordingLogObserver log;
        TexturePtr texture = textureFromFile(path);
        EXPECT_EQ(texture->width, 4u);
        EXPECT_EQ(texture->height, 4u);
        EXPECT_FLOAT_EQ(texture->maxS, 0.75f);
        EXPECT_TRUE(texture->hasImage);
        EXPECT_EQ(pixelBytes(*texture), c.expected);
        // Good files must log nothing at all, so a stray warning fails the test too.
        if (c.logged.empty())
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST(Texture2D, MissingOrUnknownFilesLeaveNoPixels)
{
    const std::string unknown = testFilePath("unknown.bin");
    // Long enough for the 15-byte raw header and with a valid compression code second, so only the
    // wrong first byte can cause the refusal.
    writeTestFile(unknown, {0x42, 0x07, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const std::string empty = testFilePath("empty.png");
    writeTestFile(empty, {});
    struct Case {
        const char* name;
        std::string path;
        std::string logged;
    };
    // An empty file and an absent one share a message; a file with unknown content gets its own.
    const Case kCases[] = {
        {"unknown signature", unknown, "holds no known image"},
        {"empty file", empty, "is missing or empty"},
        {"no file", testFilePath("nothing-here.png"), "is missing or empty"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        TexturePtr texture = textureFromFile(c.path);
        EXPECT_EQ(texture->pixels, nullptr);
        EXPECT_FALSE(texture->hasImage);
        EXPECT_TRUE(log.contains(c.logged));
    }
}
