#pragma once

#include "nxkit/core/Rect.h"
#include "nxkit/core/Vector.h"

/// Builds the 1024-entry sine and cosine tables that are still missing.
/// Runs during static initialisation; the lookups below need it.
void initTrigTables();
/// Table sine: entry (int)((x·1024) / π × 0.5) & 1023, so the mask wraps
/// negative angles; resolution 2π/1024. Defined for every input: NaN and
/// infinities read entry 0 (sine 0, cosine 1).
float fastSin(float x);
float fastCos(float x);
/// v rotated by angle radians through the tables.
Vector rotateVectorFast(Vector v, double angle);
Vector rotateAroundPoint(Vector p, Vector center, float cosine, float sine);
Vector lerpVector(Vector a, Vector b, float t);
/// The part of b inside a, in a's coordinates; width or height comes out
/// zero or negative when b lies outside a.
Rect clipRect(Rect a, Rect b);
/// Degrees brought into 0..360, both ends possible (a positive multiple of 360 gives 360); a value
/// that is no finite number gives 0.
float normalizeAngle(float angle);
/// Whole units added or removed until the value lies in 0..1 (a positive whole number gives 1); a
/// value that is no finite number gives 0.
float wrapToUnit(float value);
float clampToUnit(float value);
/// True when P1-P2 meets P3-P4; touching ends count, and any two collinear segments do.
bool segmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
/// Moves *value by speed·delta toward target without passing it; true when it arrives in this call.
bool approachValue(float* value, float target, float speed, float delta);
