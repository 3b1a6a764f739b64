/*
 * Holds the single pointer through which the element tree reaches GL. It starts at the do-nothing
 * state and returns to it when null is installed, so callers can use the result without a null
 * check.
 */
#include "nxkit/ui/GLState.h"

#include "nxkit/ui/BlendingMode.h"

namespace {

/// Stands in while no GL layer is installed: blending reads as GL's initial (ONE, ZERO).
class NullGLState : public GLState {
public:
    // Both outputs are written, so code that saves the factors to restore them later reads defined
    // values.
    void getBlendFactors(uint32_t* source, uint32_t* destination) override
    {
        *source = BlendFactor::ONE;
        *destination = BlendFactor::ZERO;
    }
    void setBlendFunc(uint32_t, uint32_t) override {}
    void setBlendEnabled(bool) override {}
    void drawQuad(const Quad2D&, bool) override {}
    void clearStencil(int32_t) override {}
    void clearStencilIfMarked() override {}
    void setStencilTestEnabled(bool) override {}
    void setStencilFunc(uint32_t, int32_t, uint32_t) override {}
    void setStencilOp(uint32_t, uint32_t, uint32_t) override {}
    void setColorMask(bool, bool, bool, bool) override {}
};

NullGLState gNullState;
GLState* gCurrent = &gNullState;

} // namespace

GLState* GLState::current()
{
    return gCurrent;
}

void GLState::setCurrent(GLState* state)
{
    gCurrent = state ? state : &gNullState;
}
