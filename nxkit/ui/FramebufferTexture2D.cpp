/*
 * Gives a texture a framebuffer with depth and stencil storage, so that drawing can be sent into
 * it and the result drawn over the screen. The texture is made first and attached as colour, then
 * the renderbuffers are added and the completeness check decides the valid flag. Both building the
 * buffers and rendering save the current GL bindings in the object and put them back afterwards.
 */
#include "nxkit/ui/FramebufferTexture2D.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace {

/// Storage for the bound renderbuffer at the texture's size; true without a GL error.
bool renderbufferStorage(GLenum format, uint32_t width, uint32_t height)
{
    glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    return glGetError() == GL_NO_ERROR;
}

uint32_t newRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    return name;
}

} // namespace

FramebufferTexture2D* FramebufferTexture2D::initWithScreenSize()
{
    return initWithSize(ScreenSizeMgr::availableWidth, ScreenSizeMgr::availableHeight);
}

FramebufferTexture2D* FramebufferTexture2D::initWithSize(float targetWidth, float targetHeight)
{
    // No pixels are passed, since rendering fills the texture. The casts drop fractions, so a
    // width of 1079.6 gives 1079.
    if (!initWithPixels(nullptr, PIXEL_FORMAT_RGBA8888, static_cast<uint32_t>(targetWidth),
                        static_cast<uint32_t>(targetHeight), true, true))
        return nullptr;
    initBuffers();
    screenQuad[0] = ScreenSizeMgr::getScreenTopLeft();
    screenQuad[1] = ScreenSizeMgr::getScreenTopRight();
    screenQuad[2] = ScreenSizeMgr::getScreenBottomRight();
    screenQuad[3] = ScreenSizeMgr::getScreenBottomLeft();
    // V runs from 1 at the top to 0 at the bottom because GL stores the lowest rendered row first.
    // Without the flip the picture would be upside down.
    screenTexCoords[0] = Vector{0.0f, 1.0f};
    screenTexCoords[1] = Vector{1.0f, 1.0f};
    screenTexCoords[2] = Vector{1.0f, 0.0f};
    screenTexCoords[3] = Vector{0.0f, 0.0f};
    return this;
}

void FramebufferTexture2D::saveBindings()
{
    GLint binding = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    savedFramebuffer = static_cast<uint32_t>(binding);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &binding);
    savedRenderbuffer = static_cast<uint32_t>(binding);
}

void FramebufferTexture2D::restoreBindings()
{
    glBindFramebuffer(GL_FRAMEBUFFER, savedFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, savedRenderbuffer);
}

bool FramebufferTexture2D::makeDepthAndStencil()
{
    depthRenderbuffer = newRenderbuffer();
    if (isGLExtensionSupported("GL_OES_packed_depth_stencil")) {
        // One buffer serves both attachments. deleteBuffers compares the two names so that it
        // deletes a packed buffer once.
        stencilRenderbuffer = depthRenderbuffer;
        return renderbufferStorage(GL_DEPTH24_STENCIL8_OES, width, height);
    }
    // On failure the depth name is kept and the stencil name stays 0, which deleteBuffers can
    // handle.
    if (!renderbufferStorage(GL_DEPTH_COMPONENT16, width, height))
        return false;
    stencilRenderbuffer = newRenderbuffer();
    return renderbufferStorage(GL_STENCIL_INDEX8, width, height);
}

void FramebufferTexture2D::initBuffers()
{
    // Reads away an older error, which renderbufferStorage would otherwise take for its own
    // failure.
    glGetError();
    saveBindings();
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    framebuffer = name;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The texture needs a GL name before it can be attached below.
    if (glName == kNoName || needsUpload)
        bind(false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName, 0);
    // Drops an error from the attachment so that the storage test sees only its own. A bad
    // attachment still shows up in the completeness check.
    glGetError();
    valid = makeDepthAndStencil();
    if (valid) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilRenderbuffer);
        valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Runs on failure too, so the caller's framebuffer stays bound either way.
    restoreBindings();
}

// quads a batch collected belong to the target in force when they were collected
void FramebufferTexture2D::beginRender(bool clear)
{
    drawCollectedQuads();
    // The saved names live in this object. Passes on different targets can nest if they end in
    // reverse order, but a second begin on the same target would overwrite them.
    saveBindings();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRenderbuffer);
    if (clear)
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void FramebufferTexture2D::endRender()
{
    drawCollectedQuads();
    restoreBindings();
}

void FramebufferTexture2D::drawFullScreen()
{
    if (glName == kNoName || needsUpload)
        bind(false);
    float points[8];
    float texCoords[8];
    for (int i = 0; i < 4; ++i) {
        points[2 * i] = screenQuad[i].x;
        points[2 * i + 1] = screenQuad[i].y;
        texCoords[2 * i] = screenTexCoords[i].x;
        texCoords[2 * i + 1] = screenTexCoords[i].y;
    }
    drawTexturedVertices(points, texCoords, 4, GL_TRIANGLE_FAN, glName, false);
}

// The names are forgotten, not deleted, because in a new context the same numbers may belong to
// other objects. The texture is bound before initBuffers attaches it.
void FramebufferTexture2D::reload()
{
    // the old buffer names died with the context
    framebuffer = depthRenderbuffer = stencilRenderbuffer = 0;
    bind(false);
    initBuffers();
}

void FramebufferTexture2D::deleteBuffers()
{
    GLuint name = stencilRenderbuffer;
    if (stencilRenderbuffer != depthRenderbuffer && name)
        glDeleteRenderbuffers(1, &name);
    name = depthRenderbuffer;
    if (name)
        glDeleteRenderbuffers(1, &name);
    name = framebuffer;
    if (name)
        glDeleteFramebuffers(1, &name);
    // Zeroed names make a second call do nothing.
    framebuffer = depthRenderbuffer = stencilRenderbuffer = 0;
}

void FramebufferTexture2D::dealloc()
{
    deleteBuffers();
    Texture2D::dealloc();
}
