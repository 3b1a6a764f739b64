/*
 * Makes a hidden GL context and reads pixels back from it; the single-pixel read converts its
 * position to GL's axes and goes through the rectangle read.
 */
#include "nxkit/platform/host/HeadlessGL.h"

#include <GLES2/gl2.h>
#include <SDL.h>

std::unique_ptr<GLContext> createHeadlessGLContext(int32_t width, int32_t height)
{
    // a normal-priority hint: an SDL_VIDEODRIVER in the environment still wins
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GLContextDef def;
    def.title = "nxkit headless";
    def.width = width;
    def.height = height;
    def.hidden = true;
    return GLContext::create(def);
}

Pixel readPixel(int32_t x, int32_t y)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL counts rows from the bottom: in a viewport at 0 with height 960, y = 0 reads row 959 and
    // y = 959 reads row 0.
    const std::vector<uint8_t> bytes = readPixels(viewport[0] + x, viewport[1] + viewport[3] - 1 - y, 1, 1);
    return Pixel{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::vector<uint8_t> readPixels(int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    // With a wider alignment left set, GL could pad the rows beyond the size the buffer was given.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}
