/*
 * Checks that right-to-left text laid out by the ICU engine reaches the screen in the right visual
 * order. The fixture wraps a DejaVu font in a resource, and icuText builds a positioned text
 * element that uses it. After the elements are drawn, expectDrawnRightToLeft moves the layout's
 * glyph rectangles to screen coordinates, looks for lit pixels inside them and compares their
 * centres from character to character.
 */
#include "nxkit/text/IcuTextLayoutEngine.h"

#include <cmath>
#include <string>

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/Text.h"
#include "tests/text/FontFiles.h"
#include "tests/text/render/TextRenderFixture.h"

namespace {

/// Text elements laid out by the ICU engine with DejaVu Sans, which covers Hebrew and Arabic.
class IcuTextRenderTest : public TextRenderFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the font below takes its manager.
        TextRenderFixture::SetUp();
        NX3::FreeTypeFontDescription description;
        description.size = 16.0f;
        font = std::make_shared<NX2FontResource>(std::make_shared<NX3::FreeTypeFont>(
            manager, TextTest::fileStream(TextTest::kDejaVuSans), description, 1.0f));
    }
    Text* icuText(const char* utf8, float x, float y)
    {
        Text* text = Text::alloc();
        // The autorelease pool owns the element, so callers use the pointer without releasing it
        // and must not keep it beyond the pool's drain.
        text->autorelease();
        text->initWithFont(font);
        text->setLayoutEngine(std::make_shared<NX3::IcuTextLayoutEngine>());
        text->setPosition(x, y);
        text->setString(ZString::createWithUtf8(utf8));
        return text;
    }

    static int litPixels(const glm::vec4& rect)
    {
        int lit = 0;
        // The rectangle holds left, top, right, bottom in x, y, z, w. Rounding outwards takes in
        // partly covered pixels: 4.3 to 9.2 scans columns 4 to 9.
        for (auto y = static_cast<int32_t>(std::floor(rect.y)); y < static_cast<int32_t>(std::ceil(rect.w)); ++y) {
            for (auto x = static_cast<int32_t>(std::floor(rect.x)); x < static_cast<int32_t>(std::ceil(rect.z));
                 ++x) {
                // The bounds tests come first and short-circuit, so readPixel is never called
                // outside the framebuffer.
                lit += x >= 0 && y >= 0 && x < kRenderSize && y < kRenderSize && readPixel(x, y).a != 0;
            }
        }
        return lit;
    }

    /// Each character's glyph is drawn, and every later character lies left of the one before.
    void expectDrawnRightToLeft(Text* text, size_t characters)
    {
        ASSERT_TRUE(text->isRightToLeft());
        ASSERT_EQ(text->getLineInfos().size(), 1u);
        // Glyph and line rectangles are relative to the element, and the origin is added to both
        // corners to reach screen positions.
        const glm::vec2 origin { text->drawX, text->drawY };
        std::vector<float> centres(characters, -1.0f);
        for (const auto& glyph : text->getLineInfos()[0].glyphRects) {
            // Guards the write into centres below; a fatal failure here leaves the helper at once.
            ASSERT_LT(glyph.characterIndex, characters);
            const glm::vec4 rect = glyph.rect + glm::vec4(origin, origin);
            SCOPED_TRACE(testing::Message() << "character " << glyph.characterIndex);
            EXPECT_GT(litPixels(rect), 0);
            // Indexed by character, not by the order of the glyphs, so the comparison holds
            // whatever order the layout lists them in. If a character has several glyphs, the last
            // one sets its centre.
            centres[glyph.characterIndex] = (rect.x + rect.z) * 0.5f;
        }
        for (size_t i = 1; i < characters; ++i) {
            EXPECT_LT(centres[i], centres[i - 1]) << "character " << i;
        }
        // the first character is the rightmost ink of its line
        const glm::vec4 line = text->getLineInfos()[0].rect + glm::vec4(origin, origin);
        EXPECT_GT(centres[0], (line.x + line.z) * 0.5f);
    }

    std::shared_ptr<NX3::IFontResource> font;
};

} // namespace

TEST_F(IcuTextRenderTest, HebrewAndArabicLinesDrawRightToLeft)
{
    // alef, bet, gimel, dalet
    Text* hebrew = icuText("\u05D0\u05D1\u05D2\u05D3", 4.0f, 4.0f);
    // seen, meem, kaf: joined letters
    Text* arabic = icuText("\u0633\u0645\u0643", 4.0f, 34.0f);
    // Both must be drawn before the checks, which read the framebuffer. The lines start 30 pixels
    // apart, so one script's 16 point glyphs do not light the other's rectangles.
    hebrew->draw();
    arabic->draw();
    {
        SCOPED_TRACE("hebrew");
        expectDrawnRightToLeft(hebrew, 4);
    }
    {
        SCOPED_TRACE("arabic");
        expectDrawnRightToLeft(arabic, 3);
    }
}
