/*
 * Keeps GL calls in memory so that UI tests can check them without a graphics context. Setters
 * update a plain field where there is one and append a text line to calls, so call order can be
 * compared as strings. Quads also go to a second list, together with what the shared
 * TransformStack holds at that moment.
 */
#pragma once

#include "nxkit/core/Matrix3.h"
#include "nxkit/core/RGBAColor.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/TransformStack.h"

#include <string>
#include <vector>

/// Stands in for the GL layer: keeps the blending state, records every call
/// and, for each quad, the transform and colour in force when it was drawn.
/// Installs itself for its lifetime.
class RecordingGLState : public GLState {
public:
    struct QuadDraw {
        Quad2D quad;
        bool filled = false;
        Matrix3 top;
        RGBAColor color;
    };

    RecordingGLState() { GLState::setCurrent(this); }
    // Leaves no current state at all; one that was installed earlier is not put back.
    ~RecordingGLState() override { GLState::setCurrent(nullptr); }

    // Reads are not logged, so querying the factors leaves calls unchanged.
    void getBlendFactors(uint32_t* s, uint32_t* d) override
    {
        *s = source;
        *d = destination;
    }
    void setBlendFunc(uint32_t s, uint32_t d) override
    {
        source = s;
        destination = d;
        // The line carries the number blendingModeForFactors gives for the pair; the raw factors
        // are in source and destination.
        calls.push_back("func " + std::to_string(blendingModeForFactors(s, d)));
    }
    void setBlendEnabled(bool enabled) override
    {
        blendEnabled = enabled;
        calls.push_back(enabled ? "enable" : "disable");
    }
    void drawQuad(const Quad2D& positions, bool filled) override
    {
        // Read at draw time, because the stack may have changed by the time a test looks at the
        // quad.
        TransformStack& stack = TransformStack::instance;
        quads.push_back(QuadDraw{positions, filled, stack.topMatrix(), stack.currentColor()});
        calls.push_back("quad");
    }
    void clearStencil(int32_t value) override { calls.push_back("clear stencil " + std::to_string(value)); }
    // Logged on each call, since no mark is tracked here.
    void clearStencilIfMarked() override { calls.push_back("clear marked stencil"); }
    void setStencilTestEnabled(bool enabled) override
    {
        stencilTest = enabled;
        calls.push_back(enabled ? "stencil on" : "stencil off");
    }
    void setStencilFunc(uint32_t func, int32_t reference, uint32_t mask) override
    {
        calls.push_back("stencil func " + std::to_string(func) + " " + std::to_string(reference) + " " +
                        std::to_string(mask));
    }
    void setStencilOp(uint32_t fail, uint32_t depthFail, uint32_t pass) override
    {
        calls.push_back("stencil op " + std::to_string(fail) + " " + std::to_string(depthFail) + " " +
                        std::to_string(pass));
    }
    void setColorMask(bool red, bool green, bool blue, bool alpha) override
    {
        // Red and blue alone give 8 + 2, logged as "color mask 10".
        colorMask = (red ? 8 : 0) | (green ? 4 : 0) | (blue ? 2 : 0) | (alpha ? 1 : 0);
        calls.push_back("color mask " + std::to_string(colorMask));
    }

    uint32_t source = BlendFactor::SRC_ALPHA;
    uint32_t destination = BlendFactor::ONE_MINUS_SRC_ALPHA;
    bool blendEnabled = true;
    bool stencilTest = false;
    /// Red, green, blue, alpha as bits 8, 4, 2, 1.
    int32_t colorMask = 15;
    // The nth "quad" line here belongs to the nth entry of quads.
    std::vector<std::string> calls;
    std::vector<QuadDraw> quads;
};
