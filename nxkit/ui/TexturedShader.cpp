/*
 * Builds the textured program in two variants from one fragment source and stores the locations
 * that draws need. Each variant is a separate static in its own branch, so asking for one does not
 * build the other.
 */
#include "nxkit/ui/TexturedShader.h"

#include "nxkit/ui/ShaderSources.h"

#include <GLES2/gl2.h>

#include <string>

TexturedShader* TexturedShader::getInstance(bool mask)
{
    // each linked when first drawn with: a linked program costs llvmpipe about a megabyte
    if (mask) {
        static ShaderInstance<TexturedShader> masked((new TexturedShader())->initWithMask(true));
        return masked.get();
    }
    static ShaderInstance<TexturedShader> plain((new TexturedShader())->initWithMask(false));
    return plain.get();
}

TexturedShader* TexturedShader::init()
{
    return nullptr;
}

TexturedShader* TexturedShader::initWithMask(bool mask)
{
    std::string fragment = ShaderSources::kTexturedFragment;
    // The source has to contain NO_MASK: find would otherwise return npos and replace would throw.
    if (mask)
        fragment.replace(fragment.find("NO_MASK"), 7, "MASK");
    initWithSources(ShaderSources::kPlainVertex, fragment.c_str());
    return this;
}

void TexturedShader::sendColor(const RGBAColor& color)
{
    // glUniform4f writes to the program in use, so this one must be current.
    glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
}

void TexturedShader::findLocations()
{
    positionAttribute = attributeLocation(program, "a_position");
    texCoordAttribute = attributeLocation(program, "a_texCoord");
    colorLocation = uniformLocation(program, "u_color");
    textureUniform = uniformLocation(program, "u_texture");
    transformUniform = uniformLocation(program, "u_transform");
}
