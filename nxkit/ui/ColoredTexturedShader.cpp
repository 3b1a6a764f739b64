/*
 * Builds one shared program that combines a texture with a colour, supplied per vertex or, through
 * sendColor, as one value for all vertices.
 */
#include "nxkit/ui/ColoredTexturedShader.h"

#include "nxkit/ui/ShaderSources.h"

#include <GLES2/gl2.h>

ColoredTexturedShader* ColoredTexturedShader::getInstance()
{
    static ShaderInstance<ColoredTexturedShader> instance((new ColoredTexturedShader())->init());
    return instance.get();
}

ColoredTexturedShader* ColoredTexturedShader::init()
{
    initWithSources(ShaderSources::kColoredVertex, ShaderSources::kColoredTexturedFragment);
    return this;
}

void ColoredTexturedShader::sendColor(const RGBAColor& color)
{
    if (colorLocation < 0)
        return;
    const GLuint location = static_cast<GLuint>(colorLocation);
    // While the array is enabled, GL reads it and ignores the constant value. This state outlasts
    // the call, so a later draw with colours per vertex must enable the array again.
    glDisableVertexAttribArray(location);
    glVertexAttrib4f(location, color.r, color.g, color.b, color.a);
}

void ColoredTexturedShader::findLocations()
{
    positionAttribute = attributeLocation(program, "a_position");
    texCoordAttribute = attributeLocation(program, "a_texCoord");
    colorLocation = attributeLocation(program, "a_color");
    textureUniform = uniformLocation(program, "u_texture");
    transformUniform = uniformLocation(program, "u_transform");
}
