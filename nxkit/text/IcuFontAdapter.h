#pragma once

#include <cstdint>
#include <memory>

#include "nxkit/text/IcuTextLayoutEngine.h"
#include "nxkit/text/LEFontInstance.h"
#include "nxkit/text/TextAttribute.h"

namespace NX3 {

class IEmbeddedBaseElementsList;
class IFont;

/// One framework font with the attribute of one font run, as the paragraph layout shapes with it.
/// Embedded-element code points map to element glyph ids and invisible characters to
/// InvisibleGlyph.
class IcuTextLayoutEngine::IcuFontAdapter : public LEFontInstance {
public:
    /// The attribute's scale is multiplied by `scale`.
    IcuFontAdapter(const TextAttribute& attribute, std::shared_ptr<IFont> font, IEmbeddedBaseElementsList* elements,
        float scale);

    const void* getFontTable(uint32_t tag, size_t& length) const override;
    int32_t getUnitsPerEM() const override;
    LEGlyphID mapCharToGlyph(uint32_t ch) const override;
    void getGlyphAdvance(LEGlyphID glyph, LEPoint& advance) const override;
    bool getGlyphPoint(LEGlyphID glyph, int32_t pointNumber, LEPoint& point) const override;
    float getXPixelsPerEm() const override;
    float getYPixelsPerEm() const override;
    /// The run's scale, so table kerning and anchors shrink with the advances.
    float getScaleFactorX() const override { return attribute.scale.x; }
    float getScaleFactorY() const override { return attribute.scale.y; }
    int32_t getAscent() const override { return ascent; }
    int32_t getDescent() const override { return descent; }
    int32_t getLeading() const override { return leading; }

    /// The run's attribute, scale included.
    TextAttribute attribute;
    /// The font that holds the run's glyphs.
    std::shared_ptr<IFont> font;
    IEmbeddedBaseElementsList* elements = nullptr;
    /// Layout units, truncated; the descent is positive below the baseline.
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t leading = 0;
};

} // namespace NX3
