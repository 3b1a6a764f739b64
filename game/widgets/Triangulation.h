#pragma once

#include "nxkit/core/Vector.h"

#include <vector>

/// Ear clipping of a simple polygon (either winding) into triangles, three
/// points each, appended to `triangles`. False for fewer than three points or
/// when no ear is left to cut (collinear or self-crossing contours); the
/// triangles cut until then stay appended.
bool triangulatePolygon(const std::vector<Vector>& contour, std::vector<Vector>& triangles);
/// Half the sum of the edge cross products: positive for counter-clockwise in y-up axes.
float polygonSignedArea(const std::vector<Vector>& contour);
/// True when p lies inside abc (counter-clockwise in y-up axes) or on its edges or corners.
bool isPointInTriangle(Vector a, Vector b, Vector c, Vector p);
