/*
 * Draws text elements into the render test's frame and checks the pixels read back against the
 * layout the elements report. The fixture builds a box font over the glyph texture manager,
 * boxText makes a positioned element with it, and expectGlyphsWhereTheLayoutSays compares glyph
 * rectangles with lit pixels once draw has run. The tests then probe single pixels for wrapping,
 * shrinking, coloured runs, inline images, tinting and geometry rebuilt after a context event. The
 * last test draws short words through a bitmap font combined with a system font. Textures made by
 * the helpers are kept in a list and released in TearDown.
 */
#include "nxkit/text/TextElement.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Utf8.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/PrerenderedFont.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/RichTextContentBuilder.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"
#include "tests/text/FontFiles.h"
#include "tests/text/TextElementSupport.h"
#include "tests/text/render/TextRenderFixture.h"

namespace {

const Pixel kClear { 0, 0, 0, 0 };
const Pixel kWhite { 255, 255, 255, 255 };

/// The text services as the framework registers them, in the process-wide locator the text
/// elements read.
class TextRenderTest : public TextRenderFixture {
protected:
    void SetUp() override
    {
        // The base SetUp creates the manager, so it has to run before the box font is built over
        // it.
        TextRenderFixture::SetUp();
        box = std::make_shared<NX2FontResource>(std::make_shared<TextTest::BoxFont>(manager));
    }
    void TearDown() override
    {
        // The helpers made these with new, so one count each is given up here, while the services
        // and the base fixture are still in place.
        for (Texture2D* texture : textures) {
            texture->release();
        }
        TextRenderFixture::TearDown();
    }

    Text* boxText(const char* string, float x, float y)
    {
        // The element is autoreleased and lives until the base TearDown drains the pool, so a test
        // neither releases it nor keeps it beyond its own body.
        Text* text = Text::alloc();
        text->autorelease();
        text->initWithFont(box);
        text->setPosition(x, y);
        text->setString(ZString::createWithUtf8(string));
        return text;
    }

    /// Every glyph rectangle of the drawn text (in frame pixels) has a lit pixel, and nothing is
    /// lit outside the text's bounds.
    static void expectGlyphsWhereTheLayoutSays(NX::TextElement* text, const std::set<uint64_t>& blanks = {})
    {
        // Glyph rectangles and bounds are relative to the element, so its draw position is added
        // to get frame pixels. The text must have been drawn before this is called.
        const glm::vec2 origin { text->drawX, text->drawY };
        // Without this, an element that laid out nothing would pass the glyph loop unchecked.
        ASSERT_FALSE(text->getLineInfos().empty());
        for (const auto& line : text->getLineInfos()) {
            for (const auto& glyph : line.glyphRects) {
                // Blanks are indices of characters with nothing to draw, such as the space at
                // index 2 in "ab cd".
                if (blanks.count(glyph.characterIndex) != 0) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << "character " << glyph.characterIndex);
                // A rectangle holds left, top, right and bottom, so the origin is added to both of
                // its corners.
                EXPECT_GT(litPixels(glyph.rect + glm::vec4(origin, origin)), 0);
            }
        }
        const glm::vec4 bounds = text->getBounds() + glm::vec4(origin, origin);
        // Counted first and checked once, so a misplaced glyph gives one failure and not one for
        // each stray pixel.
        int outside = 0;
        for (int32_t y = 0; y < kRenderSize; ++y) {
            for (int32_t x = 0; x < kRenderSize; ++x) {
                // A pixel spans x to x + 1 and is inside as soon as part of it overlaps the
                // bounds. With a left bound of 2.5, pixel 2 is inside because 3 > 2.5, and pixel 1
                // is outside because 2 > 2.5 fails.
                const bool inside = x + 1 > bounds.x && x < bounds.z && y + 1 > bounds.y && y < bounds.w;
                outside += !inside && readPixel(x, y).a != 0;
            }
        }
        EXPECT_EQ(outside, 0);
    }

    static int litPixels(const glm::vec4& rect)
    {
        int lit = 0;
        // The rectangle is rounded outwards to whole pixels, so one from 2.2 to 6.5 looks at 2 up
        // to and including 6.
        for (auto y = static_cast<int32_t>(std::floor(rect.y)); y < static_cast<int32_t>(std::ceil(rect.w)); ++y) {
            for (auto x = static_cast<int32_t>(std::floor(rect.x)); x < static_cast<int32_t>(std::ceil(rect.z));
                 ++x) {
                // The range checks come first, so readPixel is not asked for a pixel off the
                // frame. A glyph laid out wholly outside the frame therefore counts 0.
                lit += x >= 0 && y >= 0 && x < kRenderSize && y < kRenderSize && readPixel(x, y).a != 0;
            }
        }
        return lit;
    }

    /// A bitmap font of the characters, each drawn by FreeType from DejaVu Sans into a cell of
    /// one line's height, side by side in one RGBA texture, the way prerendered fonts ship.
    std::shared_ptr<NX::PrerenderedFont> prerenderedLatin(const std::u32string& characters)
    {
        NX3::FreeTypeFontDescription description;
        description.size = 11.0f;
        auto source = std::make_shared<NX3::FreeTypeFont>(
            nullptr, TextTest::fileStream(TextTest::kDejaVuSans), description, 1.0f);
        // Ascender and descender are in font units, and this factor turns them into pixels. The
        // descender is negative below the baseline, so subtracting it adds that depth to the cell
        // height.
        const float units = source->getSize() / source->getUnitsPerEm();
        const auto cellHeight = static_cast<int32_t>(std::ceil((source->getAscender() - source->getDescender()) * units));
        // The cells form a single row that is not wrapped, so the rounded advances of all the
        // characters together must stay within this width.
        const int32_t width = 1024;
        // Starts fully transparent, so the parts of a cell that its glyph does not cover stay
        // unlit.
        std::vector<uint8_t> rgba(static_cast<size_t>(width * cellHeight * 4), 0);
        std::vector<Rect> quads;
        int32_t left = 0;
        for (const char32_t c : characters) {
            const auto glyph = static_cast<uint32_t>(source->getGlyph(c).index);
            // Rounded up to whole pixels, so that each quad starts on a pixel boundary and no two
            // cells share a column.
            const auto cellWidth = static_cast<int32_t>(std::ceil(source->getGlyphAdvance(glyph)));
            const auto bitmap = source->renderGlyph(glyph, 0);
            // A glyph without a bitmap still gets its cell and quad below, which keeps quad i in
            // step with character i.
            if (bitmap.image) {
                auto& image = *bitmap.image;
                for (size_t row = 0; row < image.getHeight(); ++row) {
                    for (size_t column = 0; column < image.getWidth(); ++column) {
                        const auto x = static_cast<int32_t>(column) + static_cast<int32_t>(bitmap.offset.x);
                        const auto y = static_cast<int32_t>(row) + static_cast<int32_t>(bitmap.offset.y);
                        // Ink that hangs outside the cell is cut off. Otherwise it would land in a
                        // neighbouring cell, or before the start of the buffer for a negative x in
                        // the first one.
                        if (x < 0 || x >= cellWidth || y < 0 || y >= cellHeight) {
                            continue;
                        }
                        // Whole rows first, then the cell's left edge, at four bytes a pixel: y 2,
                        // left 10 and x 3 give pixel 2 * 1024 + 13 = 2061, which starts at byte
                        // 8244.
                        uint8_t* out = &rgba[static_cast<size_t>((y * width + left + x) * 4)];
                        // The same coverage in all four channels is white premultiplied by its
                        // alpha: a pixel covered by 128 becomes (128, 128, 128, 128).
                        out[0] = out[1] = out[2] = out[3] = image.getData()[row * image.getWidth() + column];
                    }
                }
            }
            quads.push_back({ static_cast<float>(left), 0.0f, static_cast<float>(cellWidth),
                static_cast<float>(cellHeight) });
            left += cellWidth;
        }
        auto* texture = new Texture2D();
        texture->initWithPixels(
            rgba.data(), PIXEL_FORMAT_RGBA8888, static_cast<uint32_t>(width), static_cast<uint32_t>(cellHeight), false,
            true);
        // One slot per character, reserved before the loop fills them by index. The slots follow
        // the order of the character string that is handed to the font below.
        texture->reserveQuads(static_cast<int32_t>(quads.size()));
        for (size_t i = 0; i < quads.size(); ++i) {
            texture->setQuad(quads[i], false, 0, static_cast<int32_t>(i), 1.0f);
        }
        // Recorded so that TearDown can release it after the test is done with the font.
        textures.push_back(texture);
        const std::u32string chars = characters;
        return std::make_shared<NX::PrerenderedFont>(ZString::createWithUtf32(chars.c_str()), texture, 0, 0, 4);
    }

    Image* greenImage(int32_t side)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 0);
        // Sets green and alpha in each group of four bytes and leaves red and blue at 0, which
        // gives opaque green.
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i + 1] = rgba[i + 3] = 255;
        }
        auto* texture = new Texture2D();
        texture->initWithPixels(rgba.data(), PIXEL_FORMAT_RGBA8888, static_cast<uint32_t>(side),
            static_cast<uint32_t>(side), false, true);
        textures.push_back(texture);
        return Image::createWithTexture(texture);
    }

    std::shared_ptr<NX3::IFontResource> box;
    // Holds the textures the helpers created; a helper that makes another one has to add it here
    // or it leaks.
    std::vector<Texture2D*> textures;
};

} // namespace

TEST_F(TextRenderTest, WrappedTextDrawsEachLineBelowTheOther)
{
    Text* text = boxText("", 2.0f, 2.0f);
    // A box is 10 wide, so the five characters need 50 and do not fit in 30. The line breaks at
    // the space.
    text->setString(ZString::createWithUtf8("ab cd"), 30.0f);
    text->draw();
    ASSERT_EQ(text->getLineCount(), 2u);
    expectGlyphsWhereTheLayoutSays(text, { 2 });
    // box centres: "a" and "b" on the first line, "c" and "d" on the second
    const std::pair<int32_t, int32_t> centres[] = { { 7, 7 }, { 17, 7 }, { 7, 17 }, { 17, 17 } };
    for (const auto& [x, y] : centres) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_PIXEL(readPixel(x, y), kWhite, 0);
    }
    // This is the cell of the space, 22 to 32, which takes up width but lights nothing.
    EXPECT_PIXEL(readPixel(27, 7), kClear, 0);
}

TEST_F(TextRenderTest, ShrunkTextFitsItsWidth)
{
    Text* text = boxText("abcdefgh", 2.0f, 2.0f);
    // Eight boxes of 10 need 80, so fitting them into 40 halves the layout scale.
    text->shrinkToWidth(40.0f);
    text->draw();
    EXPECT_FLOAT_EQ(text->getLayoutScale(), 0.5f);
    expectGlyphsWhereTheLayoutSays(text);
    // eight boxes of 5 in a row: the last ends at 42
    EXPECT_PIXEL(readPixel(4, 4), kWhite, 0);
    EXPECT_PIXEL(readPixel(39, 4), kWhite, 0);
    // Column 44 is past the end of the row. Row 9, checked next, would be lit at full size but
    // lies below a line of height 5 that starts at 2.
    EXPECT_PIXEL(readPixel(44, 4), kClear, 0);
    EXPECT_PIXEL(readPixel(4, 9), kClear, 0);
}

TEST_F(TextRenderTest, RichTextWithColourTagAndInlineImage)
{
    RichText* text = RichText::alloc();
    text->autorelease();
    text->init();
    RichTextContentBuilder builder(NX3::Services::instance(), box, nullptr);
    // The tag colours the run from "b" onwards, and [i:0] reserves a place for the embedded
    // element at index 0.
    builder.parse(U"a[#ff0000]b[i:0]");
    text->setFormattedText(builder.getResult());
    // Its position in this list is what the tag's index refers to, so the image has to come first.
    text->setEmbeddedElements({ greenImage(8) });
    text->setPosition(2.0f, 2.0f);
    text->draw();
    EXPECT_PIXEL(readPixel(7, 7), kWhite, 0);
    EXPECT_PIXEL(readPixel(17, 7), (Pixel { 255, 0, 0, 255 }), 0);
    // the image sits after "ab" with its bottom on the line's bottom: 22..30 by 4..12
    const auto& entry = text->getEmbeddedElements()->entries.at(0);
    // The entry's position is relative to the text, so the text's own (2, 2) has to be added to
    // reach the frame coordinates 22 and 4.
    EXPECT_EQ(entry.position, glm::vec2(20.0f, 2.0f));
    EXPECT_PIXEL(readPixel(26, 8), (Pixel { 0, 255, 0, 255 }), 0);
    // Row 3 is within the line but above the image, and column 31 is just past its right edge.
    EXPECT_PIXEL(readPixel(26, 3), kClear, 0);
    EXPECT_PIXEL(readPixel(31, 8), kClear, 0);
}

TEST_F(TextRenderTest, ElementColourTintsTheRunColour)
{
    // With blending off, the frame receives the shader's output as it is. With it on, the half
    // transparent colour would be mixed with what the frame already holds.
    glDisable(GL_BLEND);
    Text* text = boxText("a", 2.0f, 2.0f);
    // the colour stack then holds (1, 0, 0, 0.5) as given, not premultiplied
    text->premultiplyColor = false;
    // Red stays at 255 because alpha does not scale it here. An alpha of 0.5 is 127.5 in bytes, so
    // the check below allows a difference of 1.
    text->color = RGBAColor { 1.0f, 0.0f, 0.0f, 0.5f };
    text->draw();
    // The state belongs to the GL context and not to the element, so the test puts it back itself.
    glEnable(GL_BLEND);
    // the glyph shader scales the tinted vertex colour by full coverage
    EXPECT_PIXEL(readPixel(7, 7), (Pixel { 255, 0, 0, 128 }), 1);
}

TEST_F(TextRenderTest, GeometryIsRebuiltAfterTheContextCameBack)
{
    Text* text = boxText("a", 2.0f, 2.0f);
    text->draw();
    // Makes sure there is a buffer to lose, or the check for 0 after the event would prove
    // nothing.
    ASSERT_NE(text->indexBuffer, 0u);
    // The handler runs within post: the buffer name is already 0 on the next line, before any new
    // draw.
    NX3::getEventBus()->post(NX3::Events::ApplicationRebindingStarted {});
    EXPECT_EQ(text->indexBuffer, 0u);
    // The frame still shows the first draw, which would satisfy the pixel check even if the second
    // one drew nothing.
    clear(0, 0, 0, 0);
    text->draw();
    EXPECT_NE(text->indexBuffer, 0u);
    EXPECT_PIXEL(readPixel(7, 7), kWhite, 0);
}

TEST_F(TextRenderTest, OneLineInEachLanguage)
{
    struct Case {
        const char* language;
        std::u32string line;
    };
    const Case cases[] = {
        { "en", U"Play" },
        { "de", U"Größe" },
        { "fr", U"Été" },
        { "es", U"Año" },
        { "nl", U"Fijn" },
        { "ja", U"日本語" },
        { "it", U"Più" },
        { "br", U"Não" },
        { "tr", U"Şık" },
        { "ru", U"Мир" },
    };
    std::u32string latin;
    for (const auto& c : cases) {
        // Only the Japanese line is left out, so the string holds the Russian letters too,
        // whatever its name says. A letter that occurs in several words, such as "o", gets a cell
        // for each occurrence.
        if (std::string(c.language) != "ja") {
            latin += c.line;
        }
    }
    auto composite = std::make_shared<NX3::CompositeFont>();
    auto prerendered = prerenderedLatin(latin);
    composite->addFont(prerendered);
    // The lookup is a static member, so it is set just for building the system font and cleared
    // straight after. Drawing later works without it.
    NX2::SystemFont::fontFileLookup = findFontFile;
    composite->addFont(std::make_shared<NX2::SystemFont>(manager, "STHeitiSC-Medium", 11.0f));
    NX2::SystemFont::fontFileLookup = nullptr;
    auto font = std::make_shared<NX2FontResource>(composite);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The lines are all drawn at the same place, so pixels left from the previous one could
        // count as lit glyphs or as stray ones.
        clear(0, 0, 0, 0);
        Text* text = Text::alloc();
        text->autorelease();
        text->initWithFont(font);
        text->setPosition(2.0f, 20.0f);
        text->setString(ZString::createWithUtf32(c.line.c_str()));
        text->draw();
        EXPECT_EQ(text->getLineCount(), 1u);
        // One rectangle is expected per code point, and a u32string counts just those: "Größe" has
        // 5, although it takes 7 bytes in UTF-8.
        EXPECT_EQ(text->getLineInfos().at(0).glyphRects.size(), c.line.size());
        expectGlyphsWhereTheLayoutSays(text);
    }
    // the Japanese line came from the system font: the bitmap font has none of it
    EXPECT_EQ(prerendered->getGlyph(U'日').index, -1);
}
