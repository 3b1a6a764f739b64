#pragma once

#include <memory>

namespace NX3 {

/// The shader glyph quads of a font are drawn with; what it wraps belongs to the drawing side.
class IShaderResource {
public:
    virtual ~IShaderResource() = default;
    /// The drawing side's own shader object, when it has one to share.
    virtual std::shared_ptr<void> getNativeShader() const = 0;
};

} // namespace NX3
