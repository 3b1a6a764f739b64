#pragma once

#include <memory>

#include "nxkit/text/IShaderResource.h"
#include "nxkit/ui/Shader.h"

namespace NX {

/// The shader resource of the first-generation drawing side: the `Shader` that the text element makes
/// current for a batch, got (and so linked) when first drawn with, since llvmpipe holds each linked program.
class NX2FontShaderResource : public NX3::IShaderResource {
public:
    using ShaderGetter = Shader* (*)();
    explicit NX2FontShaderResource(ShaderGetter getShader);

    std::shared_ptr<void> getNativeShader() const override { return {}; }
    Shader* shader() const { return getShader(); }

private:
    ShaderGetter getShader;
};

} // namespace NX
