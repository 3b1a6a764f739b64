/*
 * Stores the getter without calling it, so construction touches no shader.
 */
#include "nxkit/text/NX2FontShaderResource.h"

namespace NX {

NX2FontShaderResource::NX2FontShaderResource(ShaderGetter getShader)
    : getShader(getShader)
{
}

} // namespace NX
