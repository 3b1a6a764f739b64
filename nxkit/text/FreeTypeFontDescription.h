#pragma once

#include <cstdint>
#include <vector>

namespace NX3 {

/// Inclusive code point range; empty when first > last.
struct CodepointRange {
    uint32_t first = 0;
    uint32_t last = 0;
};

/// What the resource manager knows about one font file.
struct FreeTypeFontDescription {
    int32_t faceIndex = 0;
    /// Em size in layout units.
    float size = 0.0f;
    /// Code points this font must not draw.
    std::vector<CodepointRange> excluded;
    /// When not empty, the only code points this font may draw.
    std::vector<CodepointRange> allowed;
    /// Design units added to the face's metrics.
    float ascenderAdjust = 0.0f;
    float descenderAdjust = 0.0f;
    float lineGapAdjust = 0.0f;
};

} // namespace NX3
