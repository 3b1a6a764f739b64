#pragma once

#include "nxkit/ui/Quad2D.h"

#include <cstdint>

/// The few GL calls the element tree makes, behind one narrow seam so the
/// tree runs without a GL context. The GL layer installs the real one; until
/// then a do-nothing state answers with GL's initial blending.
class GLState {
public:
    virtual ~GLState() = default;

    /// The current alpha blend factors (GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA).
    virtual void getBlendFactors(uint32_t* source, uint32_t* destination) = 0;
    /// glBlendFunc.
    virtual void setBlendFunc(uint32_t source, uint32_t destination) = 0;
    /// glEnable / glDisable of GL_BLEND.
    virtual void setBlendEnabled(bool enabled) = 0;
    /// Draws the quad in the transform stack's current colour through its
    /// current transform: filled, or as an outline.
    virtual void drawQuad(const Quad2D& positions, bool filled) = 0;
    /// glClear of the stencil buffer to value.
    virtual void clearStencil(int32_t value) = 0;
    /// The stencil buffer of the bound framebuffer to 0, left alone when nothing can have marked it since it was
    /// last cleared to 0 there: only a draw with the stencil test on, or a clear to another value, writes it. A
    /// software renderer pays a pass over the whole packed depth-stencil buffer for every clear.
    virtual void clearStencilIfMarked() = 0;
    /// glEnable / glDisable of GL_STENCIL_TEST.
    virtual void setStencilTestEnabled(bool enabled) = 0;
    /// glStencilFunc: a GL comparison, reference and mask.
    virtual void setStencilFunc(uint32_t func, int32_t reference, uint32_t mask) = 0;
    /// glStencilOp: on stencil fail, on depth fail, on pass.
    virtual void setStencilOp(uint32_t fail, uint32_t depthFail, uint32_t pass) = 0;
    /// glColorMask.
    virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;

    /// The installed state, never null.
    static GLState* current();
    /// Installs a state the caller keeps alive; null restores the do-nothing one.
    static void setCurrent(GLState* state);
};
