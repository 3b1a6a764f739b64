#include "nxkit/text/NX2FontShaderResource.h"

namespace NX {

NX2FontShaderResource::NX2FontShaderResource(Shader* shader)
    : shader(shader)
{
}

} // namespace NX
