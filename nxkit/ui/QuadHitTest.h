#pragma once

#include "nxkit/core/Matrix3.h"

/// True when (px, py) lies inside the rectangle left..right × top..bottom
/// mapped through the matrix, by the same opposite-edge tests as the element
/// hit test (the left and top edges count, the right and bottom do not).
bool transformedRectContains(const Matrix3& transform, float left, float top, float right, float bottom, float px,
                             float py);
