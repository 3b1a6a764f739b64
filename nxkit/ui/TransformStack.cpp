/*
 * Nested drawing pushes transforms and tints here and pops them when done. Each pushed entry is
 * built from the top one, so the top holds the accumulated state. The pops keep the bottom entry,
 * which lets the other methods read `back()` without a check.
 */
#include "nxkit/ui/TransformStack.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/ui/ScreenSizeMgr.h"

TransformStack TransformStack::instance;

TransformStack::TransformStack()
{
    // The drawing code reads the tables from the first frame on.
    initTrigTables();
    reset();
}

void TransformStack::reset()
{
    matrices.clear();
    colors.clear();
    matrices.push_back(Matrix3::identity());
    colors.push_back(RGBAColor{1.0f, 1.0f, 1.0f, 1.0f});
    // computeBaseMatrix multiplies onto what it is given, so a repeated reset has to start from
    // identity again.
    baseMatrix = Matrix3::identity();
    computeBaseMatrix(baseMatrix);
}

void TransformStack::computeBaseMatrix(Matrix3& m)
{
    const ScreenSizeMgr::AnchorRect margin = ScreenSizeMgr::getRectDifference(ScreenSizeMgr::ANCHOR_SCREEN,
                                                                              ScreenSizeMgr::ANCHOR_DESIGN);
    // Left multiplication makes the steps act on a point in the order written. With zero margins
    // and a full size of 800 x 600, (800, 600) scales to (2, -2) and ends at (1, -1), while (0, 0)
    // ends at (-1, 1).
    m = Matrix3::translation(margin.left, margin.top) * m;
    m = Matrix3::scaling(2.0f / ScreenSizeMgr::fullWidth, -2.0f / ScreenSizeMgr::fullHeight) * m;
    m = Matrix3::translation(-1.0f, 1.0f) * m;
}

void TransformStack::pushMatrix()
{
    matrices.push_back(matrices.back());
}

void TransformStack::popMatrix()
{
    if (matrices.size() <= 1) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "TransformStack: unbalanced popMatrix ignored");
        return;
    }
    matrices.pop_back();
}

void TransformStack::pushMultipliedMatrix(const Matrix3& m)
{
    matrices.push_back(matrices.back() * m);
}

void TransformStack::multiplyTopMatrix(const Matrix3& m)
{
    matrices.back() = matrices.back() * m;
}

void TransformStack::translate(float tx, float ty)
{
    multiplyTopMatrix(Matrix3::translation(tx, ty));
}

void TransformStack::pushColor(float r, float g, float b, float a)
{
    const RGBAColor& top = colors.back();
    colors.push_back(RGBAColor{top.r * r, top.g * g, top.b * b, top.a * a});
}

void TransformStack::popColor()
{
    if (colors.size() <= 1) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "TransformStack: unbalanced popColor ignored");
        return;
    }
    colors.pop_back();
}
