#pragma once

#include "nxkit/core/Vector.h"

/// 3x3 matrix of floats in column-major order: m[0..2] is the first column,
/// m[6..8] the third (the translation). Goes to the shaders as stored.
struct Matrix3 {
    float m[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static Matrix3 identity() { return Matrix3(); }
    /// Third column (tx, ty, 1).
    static Matrix3 translation(float tx, float ty);
    /// diag(sx, sy, 1).
    static Matrix3 scaling(float sx, float sy);
    /// Columns (c0, c1, 0), (c3, c4, 0), (0, 0, 1): rotations and skews.
    static Matrix3 linear(float c0, float c1, float c3, float c4);

    /// this x b: C[3j+i] = A[i]·B[3j] + A[3+i]·B[3j+1] + A[6+i]·B[3j+2].
    Matrix3 operator*(const Matrix3& b) const;
    /// (m0·x + m3·y + m6, m1·x + m4·y + m7).
    Vector transformPoint(Vector p) const;
    bool operator==(const Matrix3& other) const;

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};
