/*
 * Builds small source images with known bytes, blits them onto zeroed atlas pages and reads the
 * pages back to check row padding, rotation and the placements a blit turns down. A zero byte on a
 * page means that nothing was written there, which works because the bytes of threeByTwo start at
 * 1. The pages that receive a blit have format 0 with one byte per pixel, as the byte index in the
 * at helper requires.
 */
#include "nxkit/text/AtlasImage.h"
#include "nxkit/text/Image.h"

#include <gtest/gtest.h>

using NX3::AtlasImage;
using NX3::Image;

namespace {

// 3 by 2 source with distinct values: pixel (j, i) = 10 * i + j + 1
std::shared_ptr<Image> threeByTwo(int8_t format = 0)
{
    auto image = Image::create(3, 2, format);
    image->pixels.resize(6 * NX3::bytesPerPixel(format));
    for (size_t k = 0; k < image->pixels.size(); ++k) {
        // For format 0 the bytes are 1, 2, 3, 11, 12, 13. Format 3 has 24 bytes, the last being 10
        // * 7 + 2 + 1 = 73, so no value wraps round to 0.
        image->pixels[k] = static_cast<uint8_t>(10 * (k / 3) + k % 3 + 1);
    }
    return image;
}

uint8_t at(AtlasImage& page, size_t x, size_t y)
{
    return page.getData()[page.getWidth() * y + x];
}

} // namespace

TEST(AtlasImage, PageIsZeroedAndRowsPadded)
{
    AtlasImage page(5, 3, 3, 4);
    // The width 5 rounds up to a multiple of the alignment 4, so a row has 8 pixels of 4 bytes,
    // and 3 rows take 96 bytes.
    EXPECT_EQ(page.getDataSize(), 8u * 4 * 3);
    for (size_t k = 0; k < page.getDataSize(); ++k) {
        ASSERT_EQ(page.getData()[k], 0);
    }
    EXPECT_FALSE(page.getUserFlag());
    page.setUserFlag(true);
    EXPECT_TRUE(page.getUserFlag());
}

TEST(AtlasImage, BytesPerPixelByFormat)
{
    const int8_t formats[] = { -1, 0, 1, 2, 3, 4 };
    const size_t bytes[] = { 0, 1, 2, 3, 4, 0 };
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(NX3::bytesPerPixel(formats[k]), bytes[k]) << int(formats[k]);
    }
}

TEST(AtlasImage, BlitRotations)
{
    struct Case {
        const char* name;
        int32_t rotation;
        // expected page values at the given positions, for source pixels (0,0) = 1 and (2,1) = 13
        size_t firstX, firstY, lastX, lastY;
    };
    // The placement gives the top left corner of the block after rotation. At 90 degrees the block
    // is 2 wide and 3 high, and source (j, i) lands on (2 + 1 - i, 1 + j), so (2, 1) goes to (2,
    // 3).
    const Case cases[] = {
        { "0", 0, 2, 1, 4, 2 },
        { "90", 90, 3, 1, 2, 3 },
        { "180", 180, 4, 2, 2, 1 },
        { "270", 270, 2, 3, 3, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasImage page(8, 8, 0, 1);
        page.blit(threeByTwo(), { 2, 1, c.rotation, 0 });
        EXPECT_EQ(at(page, c.firstX, c.firstY), 1);
        EXPECT_EQ(at(page, c.lastX, c.lastY), 13);
        int written = 0;
        for (size_t k = 0; k < page.getDataSize(); ++k) {
            written += page.getData()[k] != 0;
        }
        // The count catches lost pixels, pixels that landed on each other and stray writes, which
        // the two corners alone would not show.
        EXPECT_EQ(written, 6);
    }
}

TEST(AtlasImage, Rotation90AtOriginMatchesTheWorkedExample)
{
    AtlasImage page(4, 4, 0, 1);
    page.blit(threeByTwo(), { 0, 0, 90, 0 });
    EXPECT_EQ(at(page, 1, 0), 1); // source (0, 0)
    EXPECT_EQ(at(page, 0, 2), 13); // source (2, 1)
}

TEST(AtlasImage, BlitCopiesNothingItCannotPlace)
{
    struct Case {
        const char* name;
        std::shared_ptr<Image> source;
        NX3::AtlasPlacement placement;
    };
    auto shortData = Image::create(3, 2, 0);
    shortData->pixels.resize(2);
    // The rotated case would fit unrotated, since 2 + 2 rows end at 4. Turned by 90 degrees the
    // block is 3 high and would end at 5.
    const Case cases[] = {
        { "other format", threeByTwo(3), { 0, 0, 0, 0 } },
        { "past the right edge", threeByTwo(), { 2, 0, 0, 0 } },
        { "rotated past the bottom", threeByTwo(), { 0, 2, 90, 0 } },
        { "negative position", threeByTwo(), { -1, 0, 0, 0 } },
        { "pixels shorter than the size", shortData, { 0, 0, 0, 0 } },
        { "no source", nullptr, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasImage page(4, 4, 0, 1);
        page.blit(c.source, c.placement);
        for (size_t k = 0; k < page.getDataSize(); ++k) {
            ASSERT_EQ(page.getData()[k], 0);
        }
    }
}

TEST(Image, DataIsEmptyUntilTheCreatorSizesIt)
{
    auto image = Image::create(5, 7, 0);
    EXPECT_EQ(image->getDataSize(), 0u);
    EXPECT_EQ(image->getAlignment(), 1);
    image->pixels.resize(35);
    EXPECT_EQ(image->getDataSize(), 35u);
}
