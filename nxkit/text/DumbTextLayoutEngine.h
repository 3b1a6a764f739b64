#pragma once

#include <memory>

#include "nxkit/text/ITextLayoutEngine.h"

namespace NX3 {

/// Left-to-right layout that needs nothing but the fonts: words end at spaces (and between the
/// characters of Chinese and Japanese text), lines fill greedily, a line feed breaks the line and
/// embedded elements sit inline. Words wider than the line are never split; they overflow on a
/// line of their own. A text prepared once is measured at any scale without its glyphs being
/// looked up or copied again.
class DumbTextLayoutEngine : public ITextLayoutEngine {
public:
    /// The process-wide instance the text elements lay out with; made on first use.
    static const std::shared_ptr<DumbTextLayoutEngine>& sharedInstance();

    std::unique_ptr<TextLayoutResult> layout(std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements, float maxWidth, float maxHeight, float scale) const override;
    std::unique_ptr<IPreparedTextLayout> prepare(std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements) const override;
    float scaleElementHeight(float height, float scaleY) const override;
    void placeElement(IEmbeddedBaseElementsList& elements, uint64_t index, PositionedGlyph& glyph,
        const TextLayoutLine& line, size_t positionInLine) const override;
};

} // namespace NX3
