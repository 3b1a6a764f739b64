#pragma once

#include <cstdint>
#include <vector>

#include "nxkit/text/PositionedGlyph.h"
#include "nxkit/text/TextAlignment.h"

namespace NX3 {

/// One laid-out line. Its baseline lies height + descent below its top.
struct TextLayoutLine {
    /// Alignment of the attribute of the line's first word or visual run.
    TextAlignment alignment = TextAlignment::Left;
    float width = 0.0f;
    /// Height of the line box.
    float height = 0.0f;
    /// The lowest descent: 0 or negative.
    float descent = 0.0f;
    /// Space after the line before the next one.
    float gap = 0.0f;
    /// In visual order.
    std::vector<PositionedGlyph> glyphs;
    /// The largest layer count of the fonts of the line's glyphs; elements do not count.
    uint64_t layerCount = 0;
};

} // namespace NX3
