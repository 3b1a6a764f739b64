#include "nxkit/text/FontShader.h"

#include "nxkit/ui/ShaderSources.h"

namespace NX {

const char* const FontShader::fragmentSource = "#version 100\nprecision lowp float;\nvarying vec4 v_color;\n"
                                               "varying vec2 v_texCoord;\nuniform sampler2D u_texture;\n"
                                               "void main()\n{\nvec4 color = texture2D(u_texture, v_texCoord);\n"
                                               "gl_FragColor = vec4(color.r) * v_color;\n}";

FontShader* FontShader::getInstance()
{
    static ShaderInstance<FontShader> instance((new FontShader())->init());
    return instance.get();
}

FontShader* FontShader::init()
{
    // the vertex stage is the coloured one: position through u_transform, colour and texture
    // coordinates passed on
    initWithSources(ShaderSources::kColoredVertex, fragmentSource);
    return this;
}

} // namespace NX
