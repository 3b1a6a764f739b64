#include "nxkit/text/TextLayoutResult.h"

#include <algorithm>

namespace NX3 {

void TextLayoutResult::addLine(TextLayoutLine line)
{
    width = std::max(width, line.width);
    height += line.height;
    if (!lines.empty()) {
        height += lines.back().gap;
    }
    lines.push_back(std::move(line));
}

bool TextLayoutResult::fits(glm::vec2 box) const
{
    return width <= box.x && height <= box.y;
}

bool TextLayoutResult::fitsTightly(glm::vec2 box) const
{
    const float dx = box.x - width;
    const float dy = box.y - height;
    return dx >= 0.0f && dx < 1.0f && dy >= 0.0f && dy < 1.0f;
}

} // namespace NX3
