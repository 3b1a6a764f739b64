/*
 * Brings GL objects back after a lost context, first the shaders in one frame and then the
 * textures one at a time, to spread the cost.
 */
#include "nxkit/ui/GLContextRebuild.h"

#include "nxkit/ui/Shader.h"
#include "nxkit/ui/TextureRebindingTracker.h"

#include <GLES2/gl2.h>

namespace {

/// Whether the context is usable again: a program can be made.
bool canCreateProgram()
{
    const GLuint program = glCreateProgram();
    if (program == 0)
        return false;
    glDeleteProgram(program);
    return true;
}

} // namespace

namespace NX {

void GLContextRebuild::runFrame(const std::function<void()>& rebindingHook)
{
    if (lost) {
        if (!canCreateProgram())
            return;
        lost = false;
        Shader::relinkAll();
        TextureRebinding::invalidateAll();
        if (rebindingHook)
            rebindingHook();
        // The first texture is reloaded in this same frame. A further loss starts the whole
        // sequence again.
        rebinding = true;
    }
    if (rebinding)
        rebinding = TextureRebinding::rebindNext();
}

} // namespace NX
