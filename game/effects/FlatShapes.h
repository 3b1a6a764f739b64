#pragma once

#include "nxkit/ui/GLDrawing.h"

#include <box2d/box2d.h>

/// Flat-coloured shapes the gadgets draw themselves with, in the current frame's pixels.
void drawDisc(const b2Vec2& centre, float radius, const RGBAColor& colour);
/// A convex quadrilateral, corners in order.
void drawQuad(const b2Vec2 (&corners)[4], const RGBAColor& colour);
