#pragma once

#include <memory>

#include "nxkit/core/Shared.h"
#include "nxkit/text/IShaderResource.h"
#include "nxkit/ui/Shader.h"

namespace NX {

/// The shader resource of the first-generation drawing side: a retained `Shader` that the
/// text element makes current for a batch.
class NX2FontShaderResource : public NX3::IShaderResource {
public:
    explicit NX2FontShaderResource(Shader* shader);

    std::shared_ptr<void> getNativeShader() const override { return {}; }

    utility::shared<Shader> shader;
};

} // namespace NX
