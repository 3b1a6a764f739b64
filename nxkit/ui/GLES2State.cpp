#include "nxkit/ui/GLES2State.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureLimits.h"

#include <GLES2/gl2.h>

namespace {

int32_t boundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

} // namespace

void GLES2State::install()
{
    static GLES2State state;
    state.cleanStencilFramebuffer = -1;
    state.stencilTestOn = false;
    GLState::setCurrent(&state);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    TextureLimits::setMaxDimension(maxSize > 0 ? static_cast<uint32_t>(maxSize) : 0);
}

void GLES2State::getBlendFactors(uint32_t* source, uint32_t* destination)
{
    GLint s = 0;
    GLint d = 0;
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &s);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &d);
    *source = static_cast<uint32_t>(s);
    *destination = static_cast<uint32_t>(d);
}

// every setter first draws the quads an open batch collected under the state in force; the blend setters only
// when they change it, since each element with its own blending sets it on every draw
void GLES2State::setBlendFunc(uint32_t source, uint32_t destination)
{
    if (hasCollectedQuads()) {
        uint32_t currentSource = 0;
        uint32_t currentDestination = 0;
        getBlendFactors(&currentSource, &currentDestination);
        if (currentSource != source || currentDestination != destination)
            drawCollectedQuads();
    }
    glBlendFunc(source, destination);
}

void GLES2State::setBlendEnabled(bool enabled)
{
    if (hasCollectedQuads() && (glIsEnabled(GL_BLEND) == GL_TRUE) != enabled)
        drawCollectedQuads();
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GLES2State::drawQuad(const Quad2D& positions, bool filled)
{
    ::drawQuad(positions, filled);
}

void GLES2State::clearStencil(int32_t value)
{
    drawCollectedQuads();
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
    // while the test is on, the next draw may mark it again
    cleanStencilFramebuffer = value == 0 && !stencilTestOn ? boundFramebuffer() : -1;
}

void GLES2State::clearStencilIfMarked()
{
    if (cleanStencilFramebuffer != boundFramebuffer())
        clearStencil(0);
}

void GLES2State::setStencilTestEnabled(bool enabled)
{
    drawCollectedQuads();
    stencilTestOn = enabled;
    if (enabled) {
        glEnable(GL_STENCIL_TEST);
        // draws may mark the stencil from here on
        cleanStencilFramebuffer = -1;
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

void GLES2State::setStencilFunc(uint32_t func, int32_t reference, uint32_t mask)
{
    drawCollectedQuads();
    glStencilFunc(func, reference, mask);
}

void GLES2State::setStencilOp(uint32_t fail, uint32_t depthFail, uint32_t pass)
{
    drawCollectedQuads();
    glStencilOp(fail, depthFail, pass);
}

void GLES2State::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    drawCollectedQuads();
    glColorMask(red, green, blue, alpha);
}
