#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "nxkit/text/TextAlignment.h"

namespace NX3 {

class IFontResource;
class Services;

/// How a run of text looks: font, alignment of the lines it starts, colours, scale and offset.
struct TextAttribute {
    /// Empty font, Left, and every colour, scale and offset component 0.
    TextAttribute() = default;
    /// The given font, the font provider's default alignment (Left without services or provider),
    /// white, a black shadow, scale 1 and no offset.
    TextAttribute(const std::shared_ptr<Services>& services, std::shared_ptr<IFontResource> font);

    /// Same font object, same alignment and exactly equal floats.
    bool operator==(const TextAttribute& other) const;
    bool operator!=(const TextAttribute& other) const { return !(*this == other); }

    /// An empty resource or a resource without font draws with DummyFont::sharedInstance.
    std::shared_ptr<IFontResource> font;
    TextAlignment alignment = TextAlignment::Left;
    /// R, G, B, A in 0..1.
    glm::vec4 color { 0.0f };
    /// Colour of the layers a font marks as shadow layers.
    glm::vec4 shadowColor { 0.0f };
    /// Factor on advances, metrics and quads.
    glm::vec2 scale { 0.0f };
    /// Displacement of the run's glyphs in layout units; y grows downward.
    glm::vec2 offset { 0.0f };
};

} // namespace NX3
