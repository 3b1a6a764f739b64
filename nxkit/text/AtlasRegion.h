#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>

namespace NX3 {

class IShaderResource;
class ITexture;

/// One glyph layer on an atlas page; its index in the atlas is its region id.
struct AtlasRegion {
    std::shared_ptr<IShaderResource> shader;
    std::shared_ptr<ITexture> texture;
    /// Top-left of the quad from the glyph origin, layout units.
    glm::vec2 offset { 0.0f, 0.0f };
    /// Layout units.
    glm::vec2 size { 0.0f, 0.0f };
    /// Top-left, top-right, bottom-left, bottom-right; fractions of the page, y downwards.
    std::array<glm::vec2, 4> texCoords {};
};

} // namespace NX3
