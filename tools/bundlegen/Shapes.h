#pragma once

/// Signed distances of the painter's shapes: negative inside, in the units of the point (a quad's half side).
struct ShapePoint {
    float x = 0.0f;
    float y = 0.0f;
};

float circleDistance(ShapePoint p, ShapePoint centre, float radius);
/// A box of half sizes hw × hh about the centre with corners of the given radius.
float roundedBoxDistance(ShapePoint p, ShapePoint centre, float hw, float hh, float radius);
/// A segment from a to b, `width` thick, with round ends.
float capsuleDistance(ShapePoint p, ShapePoint a, ShapePoint b, float width);
/// A closed polygon in either winding.
float polygonDistance(ShapePoint p, const ShapePoint* corners, int count);
/// A ring of the radius and thickness, kept where y lies on the `side` (+1 below, -1 above the centre).
float arcDistance(ShapePoint p, ShapePoint centre, float radius, float thickness, float side);
/// The ten corners of a five-pointed star, point up, outer radius r.
void starCorners(ShapePoint centre, float r, ShapePoint out[10]);
