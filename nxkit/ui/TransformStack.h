#pragma once

#include "nxkit/core/Matrix3.h"
#include "nxkit/core/RGBAColor.h"

#include <deque>

/// The one drawing state of the element tree: a stack of matrices (the
/// accumulated transform of what is drawn), a stack of colours (its
/// accumulated tint) and the base matrix from design space to clip space.
/// GL thread only.
class TransformStack {
public:
    static TransformStack instance;

    /// Builds the trig tables first, then resets.
    TransformStack();

    /// Identity and white on otherwise empty stacks; base matrix from the screen layout.
    void reset();
    /// Pre-multiplies m by T(-1, 1) x S(2/W, -2/H) x T(left, top), from the screen layout.
    static void computeBaseMatrix(Matrix3& m);

    void pushMatrix();
    /// The bottom entry stays: popping it is logged and ignored.
    void popMatrix();
    /// Pushes top x m.
    void pushMultipliedMatrix(const Matrix3& m);
    /// top = top x m.
    void multiplyTopMatrix(const Matrix3& m);
    void translate(float tx, float ty);
    Matrix3& topMatrix() { return matrices.back(); }
    void setTopMatrix(const Matrix3& m) { matrices.back() = m; }
    /// baseMatrix x top.
    Matrix3 currentTransform() const { return baseMatrix * matrices.back(); }
    RGBAColor currentColor() const { return colors.back(); }
    /// Pushes the top colour multiplied by (r, g, b, a).
    void pushColor(float r, float g, float b, float a);
    /// The bottom entry stays: popping it is logged and ignored.
    void popColor();

    /// A deque: pushing and popping never move the entries below.
    std::deque<Matrix3> matrices;
    std::deque<RGBAColor> colors;
    Matrix3 baseMatrix;
};
