#include "nxkit/ui/GLES2State.h"

#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureLimits.h"

#include <GLES2/gl2.h>

void GLES2State::install()
{
    static GLES2State state;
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

void GLES2State::setBlendFunc(uint32_t source, uint32_t destination)
{
    glBlendFunc(source, destination);
}

void GLES2State::setBlendEnabled(bool enabled)
{
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GLES2State::drawQuad(const Quad2D& positions, bool filled)
{
    ::drawQuad(positions, filled);
}
