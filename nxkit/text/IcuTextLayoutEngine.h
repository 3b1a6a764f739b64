#pragma once

#include <memory>

#include "nxkit/text/DumbTextLayoutEngine.h"

namespace NX3 {

/// Bidirectional, shaped layout: paragraphs ordered by ICU's bidirectional algorithm, lines broken
/// by ICU's line break rules, each font run shaped by HarfBuzz. Falls back to the simple engine
/// when ICU has no data or refuses a text.
class IcuTextLayoutEngine : public DumbTextLayoutEngine {
public:
    class IcuFontAdapter;

    /// The ICU data file among the assets.
    static constexpr const char* DataFileName = "icudt61l.dat";

    /// Hands the data file to ICU, once per process; later calls answer the first one's result.
    /// Without the file, true when ICU has data built in (a distribution's ICU). False (logged)
    /// when the file does not match this ICU, or is missing and ICU has no data of its own.
    static bool loadIcuData(const std::shared_ptr<Services>& services);
    /// Control and format characters that lay out as no glyph and no advance.
    static bool isInvisible(char32_t codePoint);

    std::unique_ptr<TextLayoutResult> layout(std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements, float maxWidth, float maxHeight, float scale) const override;
    /// Every try is a whole layout, as for any engine: the simple engine's words do not apply.
    std::unique_ptr<IPreparedTextLayout> prepare(std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements) const override;
};

} // namespace NX3
