/*
 * Builds one shared program for coloured vertices on the first getInstance call and looks up its
 * attribute and uniform locations by the names used in the shader sources.
 */
#include "nxkit/ui/ColoredShader.h"

#include "nxkit/ui/ShaderSources.h"

ColoredShader* ColoredShader::getInstance()
{
    static ShaderInstance<ColoredShader> instance((new ColoredShader())->init());
    return instance.get();
}

ColoredShader* ColoredShader::init()
{
    initWithSources(ShaderSources::kColoredVertex, ShaderSources::kColoredFragment);
    return this;
}

void ColoredShader::findLocations()
{
    positionAttribute = attributeLocation(program, "a_position");
    colorAttribute = attributeLocation(program, "a_color");
    transformUniform = uniformLocation(program, "u_transform");
}
