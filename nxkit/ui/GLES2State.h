#pragma once

#include "nxkit/ui/GLState.h"

/// The element tree's GL seam on a real OpenGL ES 2.0 context.
class GLES2State : public GLState {
public:
    /// Makes the process-wide instance current and takes the texture size
    /// cap from GL_MAX_TEXTURE_SIZE. Call with the context current.
    static void install();

    void getBlendFactors(uint32_t* source, uint32_t* destination) override;
    void setBlendFunc(uint32_t source, uint32_t destination) override;
    void setBlendEnabled(bool enabled) override;
    void drawQuad(const Quad2D& positions, bool filled) override;
    void clearStencil(int32_t value) override;
    void clearStencilIfMarked() override;
    void setStencilTestEnabled(bool enabled) override;
    void setStencilFunc(uint32_t func, int32_t reference, uint32_t mask) override;
    void setStencilOp(uint32_t fail, uint32_t depthFail, uint32_t pass) override;
    void setColorMask(bool red, bool green, bool blue, bool alpha) override;

private:
    /// The framebuffer whose stencil is known to be all 0, -1 for none (a new context's is not known).
    int32_t cleanStencilFramebuffer = -1;
    bool stencilTestOn = false;
};
