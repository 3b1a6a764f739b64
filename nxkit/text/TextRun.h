#pragma once

#include <string>

#include "nxkit/text/TextAttribute.h"

namespace NX3 {

/// Code points that share one attribute.
struct TextRun {
    std::u32string text;
    TextAttribute attribute;
};

} // namespace NX3
