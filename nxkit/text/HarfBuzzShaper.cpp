/*
 * Shapes runs of UTF-16 text with HarfBuzz, using font instances as the source of tables, glyph
 * ids and advances. The static callbacks cast HarfBuzz's user data back to the instance; `fontFor`
 * wires them up once per instance and caches the handles by address. `shape` loads the run into
 * the one shared buffer, shapes it and appends the result in layout units. Cached handles keep a
 * bare pointer, so an instance must outlive its use here and keep its size and scale. Buffer and
 * cache change on use, so calls must not overlap between threads.
 */
#include "nxkit/text/HarfBuzzShaper.h"

#include <cmath>

#include <harfbuzz/hb.h>
#include <unicode/uscript.h>

#include "nxkit/text/PositionedGlyph.h"

namespace NX3 {

namespace {

// HarfBuzz positions are integers: layout units carry six fraction bits through it
constexpr float Subunits = 64.0f;

hb_position_t toHarfBuzz(float value)
{
    // Rounds to the nearest 1/64: 10.3 becomes 659, which reads back as 10.296875.
    return static_cast<hb_position_t>(std::lround(value * Subunits));
}

const LEFontInstance& instanceOf(void* fontData)
{
    return *static_cast<const LEFontInstance*>(fontData);
}

hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData)
{
    size_t length = 0;
    // HB_TAG_NONE asks for the whole font file, which an instance cannot give, as it hands out
    // single tables.
    const void* data = tag == HB_TAG_NONE ? nullptr : instanceOf(userData).getFontTable(tag, length);
    if (data == nullptr || length == 0) {
        return nullptr;
    }
    // The blob borrows the bytes without copying or freeing them, so the table must stay in memory
    // as long as the face may read it.
    return hb_blob_create(static_cast<const char*>(data), static_cast<unsigned int>(length),
        HB_MEMORY_MODE_READONLY, nullptr, nullptr);
}

hb_bool_t nominalGlyph(hb_font_t*, void* fontData, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*)
{
    const LEGlyphID id = instanceOf(fontData).mapCharToGlyph(unicode);
    *glyph = static_cast<hb_codepoint_t>(id);
    // Glyph 0 means missing. Negative ids for invisible characters and elements count as found;
    // they pass through HarfBuzz as large unsigned values and `shape` casts them back.
    return id != 0;
}

hb_position_t glyphAdvance(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*)
{
    LEPoint advance;
    instanceOf(fontData).getGlyphAdvance(static_cast<LEGlyphID>(glyph), advance);
    return toHarfBuzz(advance.fX);
}

hb_bool_t contourPoint(hb_font_t*, void* fontData, hb_codepoint_t glyph, unsigned int pointIndex, hb_position_t* x,
    hb_position_t* y, void*)
{
    LEPoint point;
    if (!instanceOf(fontData).getGlyphPoint(static_cast<LEGlyphID>(glyph), static_cast<int32_t>(pointIndex), point)) {
        return false;
    }
    *x = toHarfBuzz(point.fX);
    *y = toHarfBuzz(point.fY);
    return true;
}

hb_font_funcs_t* fontFuncs()
{
    // One immutable set serves all fonts, since the instance travels as font data and not in the
    // functions.
    static hb_font_funcs_t* const funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(made, nominalGlyph, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(made, glyphAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_contour_point_func(made, contourPoint, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

hb_script_t harfBuzzScript(int32_t script)
{
    // ICU's short name is the four-letter code HarfBuzz parses, such as "Latn" for Latin.
    const char* name = uscript_getShortName(static_cast<UScriptCode>(script));
    return name == nullptr ? HB_SCRIPT_COMMON : hb_script_from_string(name, -1);
}

} // namespace

HarfBuzzShaper::HarfBuzzShaper()
    : buffer(hb_buffer_create())
{
}

HarfBuzzShaper::~HarfBuzzShaper()
{
    // Each handle made in `fontFor` is released once. HarfBuzz counts references, so a parent
    // lives on until its sub-font lets go.
    for (auto& [instance, handles] : fonts) {
        hb_font_destroy(handles.font);
        hb_font_destroy(handles.parent);
        hb_face_destroy(handles.face);
    }
    hb_buffer_destroy(buffer);
}

hb_font_t* HarfBuzzShaper::fontFor(const LEFontInstance& instance)
{
    auto found = fonts.find(&instance);
    if (found != fonts.end()) {
        return found->second.font;
    }
    FontHandles handles;
    handles.face = hb_face_create_for_tables(referenceTable, const_cast<LEFontInstance*>(&instance), nullptr);
    hb_face_set_upem(handles.face, static_cast<unsigned int>(instance.getUnitsPerEM()));
    // the parent's OpenType functions answer what the instance does not (glyph extents)
    handles.parent = hb_font_create(handles.face);
    // Font-unit values such as kerning must come out in the same 1/64 units as the advances: 20
    // pixels per em at factor 1.5 gives a scale of 1920, so a kern of -50 in a 1000-unit em
    // becomes -96, or -1.5 layout units.
    hb_font_set_scale(handles.parent, toHarfBuzz(instance.getXPixelsPerEm() * instance.getScaleFactorX()),
        toHarfBuzz(instance.getYPixelsPerEm() * instance.getScaleFactorY()));
    // The sub-font copies the parent's scale when it is created, so the scale has to be set before
    // this.
    handles.font = hb_font_create_sub_font(handles.parent);
    hb_font_set_funcs(handles.font, fontFuncs(), const_cast<LEFontInstance*>(&instance), nullptr);
    fonts.emplace(&instance, handles);
    return handles.font;
}

bool HarfBuzzShaper::shape(const LEFontInstance& font, const char16_t* text, int32_t textLength, int32_t start,
    int32_t length, bool rightToLeft, int32_t script, ShapedGlyphs& out)
{
    if (font.getUnitsPerEM() <= 0) {
        return false;
    }
    hb_font_t* hbFont = fontFor(font);
    // This also drops the previous run's direction, script and language, so they are set again for
    // every run.
    hb_buffer_clear_contents(buffer);
    // Passing the whole text lets letters join across run borders, and makes clusters count from
    // the text's start: a run at 5 yields indices from 5, not 0.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text), textLength, static_cast<unsigned int>(start),
        length);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, harfBuzzScript(script));
    hb_buffer_set_language(buffer, hb_language_get_default());
    unsigned int flags = HB_BUFFER_FLAG_DEFAULT;
    // A run from 4 to 10 in a text of 10 units gets only the end flag.
    flags |= start == 0 ? HB_BUFFER_FLAG_BOT : 0;
    flags |= start + length == textLength ? HB_BUFFER_FLAG_EOT : 0;
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    // hidden default-ignorable characters keep a glyph that draws nothing and does not advance
    hb_buffer_set_invisible_glyph(buffer, static_cast<hb_codepoint_t>(InvisibleGlyph));
    hb_shape(hbFont, buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned int i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph id. The four lists are appended to, never
        // cleared, so they stay equally long and can collect several runs.
        out.glyphs.push_back(static_cast<LEGlyphID>(infos[i].codepoint));
        out.charIndices.push_back(static_cast<int32_t>(infos[i].cluster));
        out.advances.push_back(static_cast<float>(positions[i].x_advance) / Subunits);
        // HarfBuzz's y grows upward, so the sign flips: a y_offset of 128 becomes -2.
        out.offsets.push_back({ static_cast<float>(positions[i].x_offset) / Subunits,
            -static_cast<float>(positions[i].y_offset) / Subunits });
    }
    return true;
}

} // namespace NX3
