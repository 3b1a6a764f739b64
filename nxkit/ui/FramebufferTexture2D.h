#pragma once

#include "nxkit/core/Vector.h"
#include "nxkit/ui/Texture2D.h"

#include <cstdint>

/// A render target: a texture with its own framebuffer and depth and stencil
/// buffers (one packed buffer where GL_OES_packed_depth_stencil exists). A
/// subtree is drawn into it between `beginRender` and `endRender` and the
/// result drawn back over the whole screen. After a lost context the buffers
/// are rebuilt, the contents are lost until the owner renders again.
class FramebufferTexture2D : public Texture2D {
public:
    void dealloc() override;
    const char* className() const override { return "FramebufferTexture2D"; }
    /// A new GL texture of the same size without pixels, then new buffers.
    void reload() override;

    /// The size of the GL viewport, in pixels.
    virtual FramebufferTexture2D* initWithSize(float targetWidth, float targetHeight);
    virtual FramebufferTexture2D* initWithScreenSize();
    /// The texture over the whole screen (its rows are stored bottom-up).
    virtual void drawFullScreen();

    /// Saves the bound framebuffer and renderbuffer and binds the target's;
    /// with clear, clears colour and stencil (not depth).
    void beginRender(bool clear);
    /// Binds what `beginRender` saved.
    void endRender();

    /// Screen corners in design units, fan order from the top-left.
    Vector screenQuad[4];
    Vector screenTexCoords[4];
    uint32_t savedRenderbuffer = 0;
    uint32_t savedFramebuffer = 0;
    uint32_t depthRenderbuffer = 0;
    uint32_t framebuffer = 0;
    /// Equal to depthRenderbuffer when packed.
    uint32_t stencilRenderbuffer = 0;
    /// False when a renderbuffer failed or the framebuffer is incomplete.
    bool valid = false;

private:
    void initBuffers();
    /// Makes the depth and stencil storage; false on a GL error.
    bool makeDepthAndStencil();
    void saveBindings();
    void restoreBindings();
    void deleteBuffers();
};
