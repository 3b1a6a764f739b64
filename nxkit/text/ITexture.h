#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace NX3 {

/// A texture the drawing side can show: an atlas page or a prerendered font's texture.
class ITexture {
public:
    virtual ~ITexture() = default;
    /// Pixel width and height.
    virtual glm::uvec2 getSize() const = 0;
    /// The drawing side's handle; 0 when it has none to give.
    virtual uint32_t getNativeHandle() const = 0;
};

} // namespace NX3
