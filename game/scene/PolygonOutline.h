#pragma once

#include <box2d/box2d.h>

#include <vector>

class ZDictionary;

/// The outline of a "polygon" description in body-local pixels: an implicit
/// corner at the body position, then the listed x, y pairs doubled, moved so
/// that their mean lies on the origin when "normalizeShape" is "true".
std::vector<b2Vec2> polygonOutline(const ZDictionary* description);

/// The outline triangulated, three corners a triangle, in body-local metres;
/// empty when the outline has fewer than three corners.
std::vector<b2Vec2> polygonOutlineTriangles(const ZDictionary* description, float xPixels, float yPixels);
