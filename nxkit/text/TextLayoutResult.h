#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "nxkit/text/TextLayoutLine.h"

namespace NX3 {

/// Lines of a layout, top to bottom, with the size they cover.
struct TextLayoutResult {
    /// Widens to the line, grows by its height (and by the previous line's gap), takes the line.
    void addLine(TextLayoutLine line);
    bool fits(glm::vec2 box) const;
    /// Fits with less than one unit to spare in each direction.
    bool fitsTightly(glm::vec2 box) const;

    std::vector<TextLayoutLine> lines;
    /// Set by an engine when the paragraph runs right to left.
    bool rightToLeft = false;
    float width = 0.0f;
    float height = 0.0f;
};

} // namespace NX3
