/*
 * Checks how a font caches its atlas regions and what it does without an atlas. The SquareFont
 * helper counts its renders, which tells a cached answer from a fresh one. Resetting the atlas
 * manager must clear the caches of all its living fonts, so the tests ask for a glyph, reset, and
 * ask again.
 */
#include "nxkit/text/AbstractFont.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"

using TextTest::Atlas;
using TextTest::SquareFont;

TEST(AbstractFont, RegionIdsAreCachedUntilTheAtlasResets)
{
    Atlas atlas;
    auto font = std::make_shared<SquareFont>(atlas.manager);
    const int32_t id = font->getGlyphRegionId(3, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(font->getGlyphRegionId(3, 0), id);
    EXPECT_EQ(font->renders, 1);

    atlas.manager->reset();
    // The id is 0 again because the atlas refills from empty; only the render count shows that the
    // glyph was drawn anew.
    EXPECT_EQ(font->getGlyphRegionId(3, 0), 0);
    EXPECT_EQ(font->renders, 2);
}

TEST(AbstractFont, FailuresAreCachedToo)
{
    Atlas atlas;
    auto font = std::make_shared<SquareFont>(atlas.manager);
    // Glyph 0 yields no region. The -1 is remembered like any id, so a glyph that fails is not
    // tried again on every call.
    EXPECT_EQ(font->getGlyphRegionId(0, 0), -1);
    EXPECT_EQ(font->getGlyphRegionId(0, 0), -1);
    EXPECT_EQ(font->renders, 1);
    atlas.manager->reset();
    font->getGlyphRegionId(0, 0);
    EXPECT_EQ(font->renders, 2);
}

TEST(AbstractFont, GlyphIsAddedWithTheProviderShaderAndTheFontScale)
{
    Atlas atlas;
    auto font = std::make_shared<SquareFont>(atlas.manager);
    font->scale = 0.5f;
    const auto* region = atlas.manager->getRegion(font->getGlyphRegionId(4, 0));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->shader, atlas.provider->shader);
    EXPECT_EQ(font->getShaderResource(), atlas.provider->shader);
    EXPECT_FLOAT_EQ(region->size.x, 3.0f);
    EXPECT_FLOAT_EQ(region->offset.x, 0.5f);
}

TEST(AbstractFont, DestroyedFontLeavesTheManagerAlone)
{
    Atlas atlas;
    auto font = std::make_shared<SquareFont>(atlas.manager);
    std::weak_ptr<SquareFont> gone = font;
    font->getGlyphRegionId(3, 0);
    auto survivor = std::make_shared<SquareFont>(atlas.manager);
    survivor->getGlyphRegionId(4, 0);
    font.reset();
    // the manager held no strong hold on the font, and its reset reaches only the fonts still alive
    EXPECT_TRUE(gone.expired());
    atlas.manager->reset();
    EXPECT_TRUE(atlas.manager->getImages().empty());
    // The survivor's glyph was added second, yet it gets id 0 now, being the first one into the
    // emptied atlas.
    EXPECT_EQ(survivor->getGlyphRegionId(4, 0), 0);
    EXPECT_EQ(survivor->renders, 2);
}

TEST(AbstractFont, WithoutManagerNothingReachesTheAtlas)
{
    auto font = std::make_shared<SquareFont>(nullptr);
    EXPECT_EQ(font->addGlyphToAtlas(3, 0), -1);
    EXPECT_EQ(font->getShaderResource(), nullptr);
    EXPECT_EQ(font->getPrimaryFont(), font);
    // Starts nonzero so that the check below proves the call wrote 0.
    size_t length = 7;
    EXPECT_EQ(font->getFontTable(0x6B65726E, length), nullptr);
    EXPECT_EQ(length, 0u);
    float x = 0;
    float y = 0;
    EXPECT_FALSE(font->getGlyphPoint(3, 0, x, y));
    EXPECT_FALSE(font->isShadowLayer(0));
}
