#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "nxkit/text/LEFontInstance.h"

struct hb_buffer_t;
struct hb_face_t;
struct hb_font_t;

namespace NX3 {

/// The glyphs of one shaped run in visual order: id, index of the source character in the
/// shaped text, advance and offset from the pen position (y grows downward), layout units.
struct ShapedGlyphs {
    std::vector<LEGlyphID> glyphs;
    std::vector<int32_t> charIndices;
    std::vector<float> advances;
    std::vector<LEPoint> offsets;
};

/// Shapes runs with HarfBuzz over font instances: their tables, character mapping, advances and
/// outline points. One HarfBuzz face per font instance, kept while the shaper lives.
class HarfBuzzShaper {
public:
    HarfBuzzShaper();
    ~HarfBuzzShaper();
    HarfBuzzShaper(const HarfBuzzShaper&) = delete;
    HarfBuzzShaper& operator=(const HarfBuzzShaper&) = delete;

    /// Shapes text[start, start + length) with the rest of the text as context; `script` is an
    /// ICU script code. False, with nothing added, when the font has no units per em.
    bool shape(const LEFontInstance& font, const char16_t* text, int32_t textLength, int32_t start, int32_t length,
        bool rightToLeft, int32_t script, ShapedGlyphs& out);

private:
    struct FontHandles {
        hb_face_t* face = nullptr;
        hb_font_t* parent = nullptr;
        hb_font_t* font = nullptr;
    };
    hb_font_t* fontFor(const LEFontInstance& font);

    hb_buffer_t* buffer = nullptr;
    std::unordered_map<const LEFontInstance*, FontHandles> fonts;
};

} // namespace NX3
