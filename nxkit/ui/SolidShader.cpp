/*
 * Gives the process one solid-colour shader, whose program and locations follow the current GL
 * context.
 */
#include "nxkit/ui/SolidShader.h"

#include "nxkit/ui/ShaderSources.h"

SolidShader* SolidShader::getInstance()
{
    // Constructed on the first call only; later calls just switch contexts through `get`.
    static ShaderInstance<SolidShader> instance((new SolidShader())->init());
    return instance.get();
}

SolidShader* SolidShader::init()
{
    initWithSources(ShaderSources::kPlainVertex, ShaderSources::kSolidFragment);
    return this;
}

void SolidShader::findLocations()
{
    positionAttribute = attributeLocation(program, "a_position");
    colorUniform = uniformLocation(program, "u_color");
    transformUniform = uniformLocation(program, "u_transform");
}
