/*
 * Loads textures from encoded images, raw pixel files and plain buffers, draws them 1:1 and
 * compares the pixels read back with the source values. Most comparisons are made with blending
 * off, so that a texel lands in the frame buffer unchanged; the blending test sets its own blend
 * function instead. Other tests follow the life of the pixel data: held after a load or left in
 * the file, uploaded by a bind or draw, then freed. Uploads that cannot be made are checked
 * through the log or the texture's state.
 */
#include "nxkit/ui/Texture2D.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextureFiles.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <zstd.h>

#include <string>
#include <vector>

namespace {

class Texture2DRenderTest : public RenderTest {};

// Callers pass temporaries and draw in a later statement, so the texture must not depend on these
// bytes once initWithData() has returned.
TexturePtr textureFromBytes(const std::vector<uint8_t>& bytes, int32_t format = PIXEL_FORMAT_RGBA8888)
{
    TexturePtr texture = newTexture();
    texture->initWithData(bytes.data(), bytes.size(), false, format);
    return texture;
}

/// RGBA as stored: colour premultiplied unless opaque.
Pixel premultiplied(const uint8_t* bgra)
{
    const uint32_t a = bgra[3];
    if (a == 255)
        return Pixel{bgra[2], bgra[1], bgra[0], 255};
    // Integer division rounds down: 200 at alpha 128 becomes 200 * 128 / 255 = 100. The input is
    // in BGRA order, so red comes from index 2.
    return Pixel{uint8_t(bgra[2] * a / 255), uint8_t(bgra[1] * a / 255), uint8_t(bgra[0] * a / 255), uint8_t(a)};
}

/// Draws without blending, so the texels land as they are.
void drawUnblended(Texture2D* texture, float x, float y)
{
    // Blending is on afterwards whatever it was before, which matches the state SetUp() leaves.
    glDisable(GL_BLEND);
    texture->drawAtPoint(false, x, y);
    glEnable(GL_BLEND);
}

} // namespace

TEST_F(Texture2DRenderTest, GeneratedPngsDrawTheirPixels)
{
    struct Case {
        const char* name = nullptr;
        TestPng png;
    };
    // Widths of 9 at 1 bit and 7 at 2 bits end in the middle of a byte, so the unpacking of a
    // partly used last byte is covered as well.
    const Case kCases[] = {
        {"rgb 8", patternPng(2, 8, 5, 4)},          {"palette 1 bit", patternPng(3, 1, 9, 3)},
        {"palette 2 bit", patternPng(3, 2, 7, 5)},  {"palette 4 bit", patternPng(3, 4, 6, 6)},
        {"palette 8 bit", patternPng(3, 8, 16, 2)}, {"grey and alpha", patternPng(4, 8, 3, 7)},
        {"rgba", patternPng(6, 8, 11, 9)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        clear(0, 0, 0, 0);
        TexturePtr texture = textureFromBytes(encodeTestPng(c.png));
        ASSERT_TRUE(texture->hasImage);
        drawUnblended(texture.get(), 3, 5);
        const std::vector<uint8_t> expected = expectedBgra(c.png);
        for (uint32_t y = 0; y < c.png.height; ++y) {
            for (uint32_t x = 0; x < c.png.width; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                // Pixel (2, 1) of the 5 wide image starts at byte (1 * 5 + 2) * 4 = 28 of the
                // expected data and is read back at (5, 6).
                EXPECT_PIXEL(readPixel(3 + x, 5 + y), premultiplied(&expected[(y * c.png.width + x) * 4]), 0);
            }
        }
        EXPECT_PIXEL(readPixel(3 + c.png.width, 5), Pixel{}, 0); // the padding is not drawn
    }
}

TEST_F(Texture2DRenderTest, JpegAndWebpDraw)
{
    std::vector<uint8_t> rgb(16 * 16 * 3);
    for (size_t p = 0; p < 256; ++p) {
        // p % 16 is the column: p = 20 is column 4 of the second row and so belongs to the left
        // half.
        const bool left = (p % 16) < 8;
        rgb[p * 3] = left ? 220 : 20;
        rgb[p * 3 + 1] = left ? 40 : 200;
        rgb[p * 3 + 2] = 90;
    }
    TexturePtr jpeg = textureFromBytes(encodeTestJpeg(16, 16, rgb, 100));
    drawUnblended(jpeg.get(), 0, 0);
    // JPEG is lossy, hence the tolerance, and the probes at columns 3 and 12 keep away from the
    // colour edge at 8, where the error is largest.
    EXPECT_PIXEL(readPixel(3, 8), (Pixel{220, 40, 90, 255}), 4);
    EXPECT_PIXEL(readPixel(12, 8), (Pixel{20, 200, 90, 255}), 4);

    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 10, 20, 30, 0};
    TexturePtr webp = textureFromBytes(encodeTestWebp(2, 2, rgba));
    drawUnblended(webp.get(), 20, 20);
    EXPECT_PIXEL(readPixel(20, 20), (Pixel{255, 0, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(21, 20), (Pixel{0, 255, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(20, 21), (Pixel{0, 0, 128, 128}), 0); // premultiplied
    EXPECT_EQ(readPixel(21, 21).a, 0);
}

TEST_F(Texture2DRenderTest, PremultipliedTexturesBlendAsPremultiplied)
{
    // a raw zstd file holds premultiplied pixels already: no conversion
    const std::vector<uint8_t> pixels = {100, 25, 50, 128, 0, 0, 0, 0, 255, 255, 255, 255, 0, 64, 0, 64};
    // Sized for the worst case first, then cut to the number of bytes that ZSTD_compress() wrote.
    std::vector<uint8_t> payload(ZSTD_compressBound(pixels.size()));
    payload.resize(ZSTD_compress(payload.data(), payload.size(), pixels.data(), pixels.size(), 5));
    const std::string path = testFilePath("premultiplied.raw.zst");
    writeTestFile(path, rawPixelFile(0x08, 2, 2, 0, 16, payload, static_cast<uint32_t>(payload.size())));
    TexturePtr raw = newTexture();
    raw->initWithFile(ZString::createWithUtf8(path.c_str()), true, PIXEL_FORMAT_RGBA8888);
    ZAutoreleasePool::drain();
    // Nothing has bound or drawn the texture yet, so a name here shows that loading alone uploaded
    // it.
    EXPECT_NE(raw->glName, Texture2D::kNoName);
    EXPECT_EQ(raw->pixels, nullptr); // freed after the upload

    // the same first pixel from a PNG, premultiplied on the way in
    TestPng png;
    png.width = 1;
    png.height = 1;
    // Multiplied by 128 / 255 and rounded down, 200, 50, 100 become 100, 25, 50: the first pixel
    // of the raw file.
    png.samples = {200, 50, 100, 128};
    TexturePtr decoded = textureFromBytes(encodeTestPng(png));

    clear(1, 1, 1, 1);
    // The colour already contains its alpha. With the GL_SRC_ALPHA that SetUp() chose it would be
    // multiplied a second time and come out too dark.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    raw->drawAtPoint(false, 0, 0);
    decoded->drawAtPoint(false, 10, 0);
    // 100 + 255 * 127 / 255 and so on
    EXPECT_PIXEL(readPixel(0, 0), (Pixel{227, 152, 177, 255}), 1);
    EXPECT_PIXEL(readPixel(10, 0), (Pixel{227, 152, 177, 255}), 1);
    // The second raw pixel is all zero and leaves the white background as it was.
    EXPECT_PIXEL(readPixel(1, 0), (Pixel{255, 255, 255, 255}), 0);
    // Alpha 64 keeps 191 of the white's 255. Green adds its own 64 and is back at 255, while red
    // and blue stay at 191.
    EXPECT_PIXEL(readPixel(1, 1), (Pixel{191, 255, 191, 255}), 1);
}

TEST_F(Texture2DRenderTest, OddLuminanceRowsUploadUnskewed)
{
    // 6 bytes a row: not a multiple of the default unpack alignment of 4
    const std::vector<uint8_t> luminance = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    // Set explicitly so that the result does not hang on what an earlier upload left. A 6-byte row
    // read with this alignment is stepped over as 8 bytes, so the second row would begin with 90
    // instead of 70.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    TexturePtr texture = newTexture();
    texture->initWithPixels(luminance.data(), PIXEL_FORMAT_L8, 6, 2, true, true);
    drawUnblended(texture.get(), 0, 0);
    for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(x);
        const uint8_t top = luminance[x];
        const uint8_t bottom = luminance[6 + x];
        // Luminance fills red, green and blue alike and leaves alpha at full.
        EXPECT_PIXEL(readPixel(x, 0), (Pixel{top, top, top, 255}), 0);
        EXPECT_PIXEL(readPixel(x, 1), (Pixel{bottom, bottom, bottom, 255}), 0);
    }
}

TEST_F(Texture2DRenderTest, AReferencedBufferTooSmallForTheUploadIsNotRead)
{
    // 3 x 3 pixels of the caller's, stored as 4 x 4: the upload would read past them
    std::vector<uint8_t> pixels(3 * 3 * 4, 255);
    RecordingLogObserver log;
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, 3, 3, true, false);
    // The buffer holds 3 * 3 * 4 = 36 bytes, while a 4 x 4 upload reads 4 * 4 * 4 = 64.
    EXPECT_TRUE(log.contains("Texture of 4 x 4 has 36 of 64 pixel bytes; not uploaded"));
    // The skipped upload still leaves the texture with a GL name.
    EXPECT_NE(texture->glName, Texture2D::kNoName);
}

TEST_F(Texture2DRenderTest, CompressedDdsUploadsAndPvrtcIsSkipped)
{
    std::vector<uint8_t> blocks;
    // DXT1 stores blocks of 4 x 4 pixels, so an 8 x 8 image takes four of them. The pixel probed
    // below, (4, 4), lies in the last one.
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> block = solidDxt1Block(0xF800); // pure red
        blocks.insert(blocks.end(), block.begin(), block.end());
    }
    TexturePtr dds = textureFromBytes(ddsFile(8, 8, "DXT1", 32, blocks));
    EXPECT_EQ(dds->pixelFormat, PIXEL_FORMAT_DXT1);
    drawUnblended(dds.get(), 0, 0);
    EXPECT_PIXEL(readPixel(4, 4), (Pixel{255, 0, 0, 255}), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    RecordingLogObserver log;
    TexturePtr pvr = textureFromBytes(pvrFile(8, 8, 4, 32));
    ASSERT_TRUE(pvr->hasImage);
    // The load itself succeeds; the missing GL extension is only noticed here, when the data is
    // due for upload.
    pvr->bind(false);
    EXPECT_TRUE(log.contains("GL_IMG_texture_compression_pvrtc is not supported"));
    EXPECT_NE(pvr->glName, Texture2D::kNoName);
}

TEST_F(Texture2DRenderTest, BindUploadsOnlyWhenDue)
{
    TestPng png;
    png.samples = {0, 0, 255, 255};
    TexturePtr texture = textureFromBytes(encodeTestPng(png));
    texture->bind(false);
    const uint32_t name = texture->glName;
    // The first bind uploaded the pixels and freed them, so a second upload needs new ones.
    EXPECT_EQ(texture->pixels, nullptr);

    GLuint other = 0;
    glGenTextures(1, &other);
    // Binds another texture without the class knowing. If it is still bound after the next bind(),
    // that call did not touch GL's binding.
    glBindTexture(GL_TEXTURE_2D, other);
    texture->bind(false); // uploaded and not due: not even a glBindTexture
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), other);

    // new pixels and needsUpload: the next draw uploads them into the same name
    const uint8_t green[4] = {0, 255, 0, 255};
    texture->setPixels(green, 1, 1, true, true);
    texture->needsUpload = true;
    drawUnblended(texture.get(), 0, 0);
    // The new pixels went into the existing GL texture, so a name noted earlier stays valid.
    EXPECT_EQ(texture->glName, name);
    EXPECT_PIXEL(readPixel(0, 0), (Pixel{0, 255, 0, 255}), 0);
    glDeleteTextures(1, &other);
}

TEST_F(Texture2DRenderTest, QuadsAndFlipsDrawTheirPart)
{
    // 4 x 2 image: left half red, right half blue
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
                                       255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    TexturePtr texture = textureFromBytes(encodeTestWebp(4, 2, rgba));
    texture->reserveQuads(1);
    // The quad is the right half of the image, so whatever is drawn through it must be blue only.
    texture->setQuad(Rect{2, 0, 2, 2}, false, 7, 0, 1.0f);
    glDisable(GL_BLEND);
    texture->drawQuadAtPoint(0, false, 10, 10);
    // An area 5 wide filled with a quad 2 wide takes two whole tiles and one cut to a single
    // column. Columns 20 to 24 are therefore blue and 25 stays clear.
    drawTextureTiled(texture.get(), 0, 20, 10, 5, 2, 0, 0);
    TransformStack::instance.pushMatrix();
    // The flip mirrors y 10 to -10, above the top edge, with the image reaching up to -12. Moving
    // it down by 40 brings it to 28 through 30, where it can be read.
    TransformStack::instance.translate(0, 40);
    texture->drawAtPointFlipped(false, 30, 10); // mirrored onto rows 28 and 29
    TransformStack::instance.popMatrix();
    glEnable(GL_BLEND);
    EXPECT_PIXEL(readPixel(10, 10), (Pixel{0, 0, 255, 255}), 0);
    EXPECT_PIXEL(readPixel(11, 11), (Pixel{0, 0, 255, 255}), 0);
    EXPECT_PIXEL(readPixel(12, 10), (Pixel{0, 0, 0, 0}), 0);
    for (int x = 20; x < 25; ++x)
        EXPECT_PIXEL(readPixel(x, 11), (Pixel{0, 0, 255, 255}), 0);
    EXPECT_PIXEL(readPixel(25, 11), (Pixel{0, 0, 0, 0}), 0);
    // Red is still on the left and blue on the right: the flip is vertical only.
    EXPECT_PIXEL(readPixel(30, 29), (Pixel{255, 0, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(33, 28), (Pixel{0, 0, 255, 255}), 0);
}

// A texture loaded ahead holds no pixels until its first draw, then draws as
// one decoded at once; after a lost context it waits for the file again.
TEST_F(Texture2DRenderTest, TexturesDecodedOnBindDrawAsDecodedAtOnce)
{
    std::vector<uint8_t> rgba(3 * 3 * 4);
    // Each fourth byte is 255, so the pixels are opaque and premultiplying changes nothing. The
    // colour values wrap: i = 34 gives 278, stored as 22.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 40 + i * 7);
    std::vector<uint8_t> zstdPayload(ZSTD_compressBound(rgba.size()));
    zstdPayload.resize(ZSTD_compress(zstdPayload.data(), zstdPayload.size(), rgba.data(), rgba.size(), 3));
    const std::vector<uint8_t> zlibPayload = zlibCompress(rgba, 9);
    std::vector<uint8_t> rgb(6 * 4 * 3, 0);
    // A row is 6 * 3 = 18 bytes, so the first three pixels are light and the other three dark.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = i % 18 < 9 ? 200 : 30;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint32_t w, h;
        // True where the load leaves the pixels in the file until the first bind; false where it
        // has to decode at once.
        bool deferred;
    };
    const Case kCases[] = {
        {"png", encodeTestPng(patternPng(6, 8, 5, 3)), 5, 3, true},
        {"zstd raw", rawPixelFile(0x08, 3, 3, 0, 36, zstdPayload, static_cast<uint32_t>(zstdPayload.size())), 3, 3, true},
        {"zlib raw", rawPixelFile(0x07, 3, 3, 0, 36, zlibPayload, static_cast<uint32_t>(zlibPayload.size())), 3, 3, true},
        {"webp", encodeTestWebp(3, 3, rgba), 3, 3, true},
        {"jpeg: its size needs the decode", encodeTestJpeg(6, 4, rgb, 100), 6, 4, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = testFilePath("on-bind.img");
        // Each case overwrites the same file, so its textures must have finished reading it before
        // the next case begins. They go out of scope with the loop pass.
        writeTestFile(path, c.file);
        const ZString* name = ZString::createWithUtf8(path.c_str());
        TexturePtr atOnce = newTexture();
        atOnce->initWithFile(name, false, PIXEL_FORMAT_RGBA8888);
        TexturePtr onBind = newTexture();
        onBind->initWithFileDecodedOnBind(name, PIXEL_FORMAT_RGBA8888);
        // Releases the name string before anything is drawn. The deferred load has to work from
        // the path it kept in deferredFile.
        ZAutoreleasePool::drain();
        EXPECT_EQ(onBind->pixels != nullptr, !c.deferred);
        EXPECT_EQ(onBind->deferredFile.empty(), !c.deferred);
        EXPECT_TRUE(onBind->hasImage);
        // Size and format must be right before the pixels are read, since a caller may lay out the
        // texture ahead of its first draw.
        EXPECT_EQ(onBind->width, atOnce->width);
        EXPECT_EQ(onBind->height, atOnce->height);
        EXPECT_EQ(onBind->pixelFormat, atOnce->pixelFormat);
        EXPECT_FLOAT_EQ(onBind->contentWidth, atOnce->contentWidth);
        EXPECT_FLOAT_EQ(onBind->maxT, atOnce->maxT);

        // Draws both textures 20 pixels apart, wider than any case, and compares them. The loops
        // run one row and one column past the image, so padding drawn by just one of them would
        // show.
        auto expectSameDrawing = [&]() {
            clear(0, 0, 0, 0);
            drawUnblended(atOnce.get(), 0, 0);
            drawUnblended(onBind.get(), 20, 0);
            for (uint32_t y = 0; y <= c.h; ++y) {
                for (uint32_t x = 0; x <= c.w; ++x)
                    EXPECT_PIXEL(readPixel(20 + x, y), readPixel(x, y), 0) << "pixel " << x << "," << y;
            }
            // The first draw has used up both sources: the pixels are freed after the upload and
            // the file is no longer waiting.
            EXPECT_EQ(onBind->pixels, nullptr);
            EXPECT_TRUE(onBind->deferredFile.empty());
        };
        expectSameDrawing();

        // a lost context: the reload keeps no pixels, the next draw reads the file again
        Texture2D::resourceFilePath = [&](int64_t) { return path; };
        // The number itself does not matter here, because the function above returns the same path
        // for any resource.
        onBind->resource = 3;
        // Forgetting the names stands for the lost context: both textures have to be uploaded
        // again to be drawn.
        atOnce->glName = onBind->glName = Texture2D::kNoName;
        atOnce->resource = 3;
        atOnce->reload();
        onBind->reload();
        // A reload follows the same path as the first load: the deferred kinds hold no pixels
        // again, and the JPEG is decoded at once.
        EXPECT_EQ(onBind->pixels != nullptr, !c.deferred);
        expectSameDrawing();
        // The function captures this pass's path by reference, so it must be gone before the pass
        // ends and the string with it.
        Texture2D::resourceFilePath = nullptr;
    }
}

TEST_F(Texture2DRenderTest, AFileBrokenPastItsHeaderFailsAtTheFirstDraw)
{
    std::vector<uint8_t> png = encodeTestPng(patternPng(6, 8, 4, 4));
    // The signature takes 8 bytes and the IHDR chunk 25, so 33 are needed for the size. The 7
    // bytes left over do not even complete the next chunk's header.
    png.resize(40); // IHDR whole, the image data gone
    const std::string path = testFilePath("broken-after-header.png");
    writeTestFile(path, png);
    TexturePtr texture = newTexture();
    texture->initWithFileDecodedOnBind(ZString::createWithUtf8(path.c_str()), PIXEL_FORMAT_RGBA8888);
    ZAutoreleasePool::drain();
    // Loading read only the header, so it finds nothing wrong and leaves the file waiting for the
    // draw.
    ASSERT_EQ(texture->deferredFile, path);
    texture->drawAtPoint(false, 0, 0); // the PNG decoder says why on the standard output
    // The failed decode clears hasImage, so from here on a caller can tell that there is no
    // picture.
    EXPECT_FALSE(texture->hasImage);
    EXPECT_NE(texture->glName, Texture2D::kNoName);
    EXPECT_EQ(texture->width, 4u) << "the header's size stays: an empty image of it is drawn";
}
