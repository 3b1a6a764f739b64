// The ICU engine against libraqm (FriBidi + HarfBuzz over FreeType) on the same font and lines:
// both must put the same characters in the same visual order with advances within a pixel.
#if NX_HAVE_RAQM

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include "IcuTestSupport.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/IcuTextLayoutEngine.h"
#include "nxkit/text/TextLayoutResult.h"

namespace {

// Used both as FreeType's pixel size and as the engine's em size, which makes the advances
// comparable.
constexpr float kSize = 20.0f;

// One shaped line in visual order, left to right. The two lists run in parallel: entry i of each
// describes the same glyph.
struct Shaped {
    std::vector<uint64_t> characters;
    std::vector<float> advances;
};

Shaped shapeWithRaqm(FT_Face face, const std::u32string& text)
{
    Shaped shaped;
    raqm_t* rq = raqm_create();
    // Passing UTF-32 makes raqm's clusters count code points, the same unit as the engine's
    // characterIndex.
    std::vector<uint32_t> codePoints(text.begin(), text.end());
    raqm_set_text(rq, codePoints.data(), codePoints.size());
    raqm_set_freetype_face(rq, face);
    // Lets the first strong character decide the direction, as the ICU engine does.
    raqm_set_par_direction(rq, RAQM_DIRECTION_DEFAULT);
    // An ASSERT macro cannot be used here, because it returns without a value and this function
    // has to return one.
    EXPECT_TRUE(raqm_layout(rq));
    size_t count = 0;
    // The array belongs to rq, so its values are copied out before raqm_destroy.
    const raqm_glyph_t* glyphs = raqm_get_glyphs(rq, &count);
    for (size_t i = 0; i < count; ++i) {
        shaped.characters.push_back(glyphs[i].cluster);
        // FreeType-style advances are 26.6 fixed point, so 1280 means 20 pixels.
        shaped.advances.push_back(static_cast<float>(glyphs[i].x_advance) / 64.0f);
    }
    raqm_destroy(rq);
    return shaped;
}

Shaped shapeWithIcuEngine(const std::shared_ptr<NX3::IFont>& font, const std::u32string& text)
{
    NX3::FormattedText formatted(TextTest::attributeWith(font));
    formatted.appendText(text);
    TextTest::SizedElements none;
    auto result = NX3::IcuTextLayoutEngine().layout(nullptr, formatted, none, TextTest::kNoWrap, TextTest::kNoWrap,
        1.0f);
    Shaped shaped;
    EXPECT_EQ(result->lines.size(), 1u);
    // The check above does not stop the function, so at(0) throws if there is no line instead of
    // reading outside the vector.
    for (const auto& glyph : result->lines.at(0).glyphs) {
        shaped.characters.push_back(glyph.characterIndex);
        shaped.advances.push_back(glyph.advance);
    }
    return shaped;
}

struct MixedLine {
    const char* name;
    std::u32string text;
};

// The lines cover reordering, mirrored brackets, digits inside right-to-left text, and ligatures,
// where several characters share one glyph and both sides must name the same character for it.
const MixedLine kLines[] = {
    { "latin with arabic inside", U"Candy \u062D\u0628\u0644 rope" },
    { "hebrew with latin and digits", U"\u05E1\u05D5\u05DB\u05E8\u05D9\u05D4 rope 123" },
    { "brackets around hebrew", U"abc (\u05D0\u05D1\u05D2) def" },
    { "arabic sentence with digits", U"\u062D\u0644\u0648\u0649 \u0639\u0644\u0649 \u0627\u0644\u062D\u0628\u0644 2024" },
    { "lam alef ligature", U"\u0644\u0627 \u062D\u0644\u0627\u0648\u0629" },
    { "latin ligatures", U"fly flow office" },
    { "arabic with latin word", U"\u0646\u062C\u0645\u0629 star \u062D\u0628\u0644" },
};

} // namespace

TEST(IcuRaqmComparison, MixedDirectionLinesAgree)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, TextTest::kDejaVuSans, 0, &face), 0);
    // A width of 0 means the same as the height, so the face is scaled evenly to 20 pixels.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kSize));
    // Made from the same font file as the FreeType face; otherwise glyphs and advances could not
    // be expected to agree.
    auto font = TextTest::dejaVuSans(kSize);
    for (const auto& line : kLines) {
        SCOPED_TRACE(line.name);
        const Shaped expected = shapeWithRaqm(face, line.text);
        const Shaped actual = shapeWithIcuEngine(font, line.text);
        EXPECT_EQ(actual.characters, expected.characters);
        // Stops on a different glyph count, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(actual.advances.size(), expected.advances.size());
        for (size_t i = 0; i < actual.advances.size(); ++i) {
            EXPECT_NEAR(actual.advances[i], expected.advances[i], 1.0f) << "glyph " << i;
        }
    }
    // The face goes first: closing the library also destroys its faces, after which this handle
    // would be invalid.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

#endif
