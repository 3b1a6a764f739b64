#pragma once

#include "nxkit/core/Vector.h"

/// Four corners in strip order: top-left, top-right, bottom-left, bottom-right.
struct Quad2D {
    Vector corners[4];
};
