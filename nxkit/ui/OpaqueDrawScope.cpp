#include "nxkit/ui/OpaqueDrawScope.h"

#include <GLES2/gl2.h>

namespace {

GLint blendFactor(GLenum which)
{
    GLint factor = 0;
    glGetIntegerv(which, &factor);
    return factor;
}

bool isSourceFactor(GLint factor)
{
    return factor == GL_SRC_ALPHA || factor == GL_ONE;
}

// with a source alpha of 1 these give the source's colour and alpha, whatever the destination holds; with a source
// of all 0 they give the destination
bool isSourceOver()
{
    return isSourceFactor(blendFactor(GL_BLEND_SRC_RGB)) && isSourceFactor(blendFactor(GL_BLEND_SRC_ALPHA)) &&
           blendFactor(GL_BLEND_DST_RGB) == GL_ONE_MINUS_SRC_ALPHA &&
           blendFactor(GL_BLEND_DST_ALPHA) == GL_ONE_MINUS_SRC_ALPHA &&
           blendFactor(GL_BLEND_EQUATION_RGB) == GL_FUNC_ADD && blendFactor(GL_BLEND_EQUATION_ALPHA) == GL_FUNC_ADD;
}

} // namespace

OpaqueDrawScope::OpaqueDrawScope(FragmentAlpha alpha)
{
    blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    if (!blending || alpha == FragmentAlpha::Mixed || !isSourceOver())
        return;
    if (alpha == FragmentAlpha::Clear) {
        skipping = glIsEnabled(GL_STENCIL_TEST) == GL_FALSE;
        return;
    }
    glDisable(GL_BLEND);
    blending = false;
    switchedOff = true;
}

OpaqueDrawScope::~OpaqueDrawScope()
{
    if (switchedOff)
        glEnable(GL_BLEND);
}
