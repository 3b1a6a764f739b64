/*
 * Builds 2D affine matrices by overwriting entries of a default-constructed identity, then
 * composes and applies them. Points are columns, so in a * b the right-hand matrix acts first:
 * translation(5, 0) * scaling(2, 2) takes (1, 1) to (7, 2).
 */
#include "nxkit/core/Matrix3.h"

Matrix3 Matrix3::translation(float tx, float ty)
{
    Matrix3 t;
    t.m[6] = tx;
    t.m[7] = ty;
    return t;
}

Matrix3 Matrix3::scaling(float sx, float sy)
{
    Matrix3 s;
    s.m[0] = sx;
    s.m[4] = sy;
    return s;
}

Matrix3 Matrix3::linear(float c0, float c1, float c3, float c4)
{
    Matrix3 r;
    r.m[0] = c0;
    r.m[1] = c1;
    r.m[3] = c3;
    r.m[4] = c4;
    return r;
}

Matrix3 Matrix3::operator*(const Matrix3& b) const
{
    Matrix3 c;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            c.m[3 * j + i] = m[i] * b.m[3 * j] + m[3 + i] * b.m[3 * j + 1] + m[6 + i] * b.m[3 * j + 2];
    }
    return c;
}

Vector Matrix3::transformPoint(Vector p) const
{
    return Vector{m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]};
}

bool Matrix3::operator==(const Matrix3& other) const
{
    // Exact comparison without tolerance: 0 equals -0, and a matrix holding a NaN differs even
    // from itself.
    for (int i = 0; i < 9; ++i) {
        if (m[i] != other.m[i])
            return false;
    }
    return true;
}
