/*
 * Turns a shape description into a closed outline: control points feed a cyclic spline, which is
 * later sampled into points. Dictionary input is sorted by shape type and ends in one of the two
 * other initialisers, polygons and rectangles sharing the path one. The spline must be set up
 * before getPoints is called, and the smooth factor decides how many samples each stretch between
 * control points yields.
 */
#include "game/widgets/SmoothCyclePath.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>
#include <string>

SmoothCyclePath* SmoothCyclePath::initWithDictionary(const ZDictionary* attributes)
{
    const float newX = readHalfPixels(attributes, "x");
    const float newY = readHalfPixels(attributes, "y");
    const ZString* shape = readAttribute(attributes, "shapeType");
    const std::string shapeType = shape ? shape->getUtf8String() : std::string();
    if (shapeType == "polygon") {
        return initWithPath(readAttribute(attributes, "polygon"),
                            ZString::toBool(readAttribute(attributes, "normalizeShape"), false),
                            ZString::toInt(readAttribute(attributes, "smoothFactor"), 0), newX, newY, 0.0f);
    }
    if (shapeType == "rectangle") {
        const int32_t w = ZString::toInt(readAttribute(attributes, "width"), 0);
        const int32_t h = ZString::toInt(readAttribute(attributes, "height"), 0);
        // Width 40 and height 20 give "40,0,40,20,0,20": three corners, with 0,0 not in the
        // string.
        const std::string corners = std::to_string(w) + ",0," + std::to_string(w) + "," + std::to_string(h) + ",0," +
                                    std::to_string(h);
        return initWithPath(ZString::createWithCString(corners.c_str()), true, 1, newX, newY, 0.0f);
    }
    // The attribute is doubled: a radius of 15 gives a circle of 30.
    if (shapeType == "circle")
        return initAsCircle(1, newX, newY, 2.0f * static_cast<float>(ZString::toInt(readAttribute(attributes, "radius"), 0)));
    return nullptr;
}

SmoothCyclePath* SmoothCyclePath::initWithPath(const ZString* path, bool normalize, int32_t newSmoothFactor,
                                               float newX, float newY, float angle)
{
    setPlacement(newSmoothFactor, newX, newY);
    std::vector<Vector> points;
    if (!readPoints(path, normalize, points))
        return nullptr;
    // triangulating costs the square of the samples, so their count is held; counted in 64 bits, where a
    // factor far below zero (which samples nothing) cannot overflow
    const int64_t samples = int64_t{smoothFactor} * static_cast<int64_t>(points.size());
    if (samples > kMaxOutlineSamples) {
        // Rounds down to stay within the limit: if that were 1000, 300 points would get a factor
        // of 3, or 900 samples. With more points than the limit the factor is still 1, so every
        // point keeps a sample. The point count can't be zero here, as the product above would be
        // zero too.
        const int32_t fitting = std::max(1, kMaxOutlineSamples / static_cast<int32_t>(points.size()));
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene,
                 "smoothFactor %1 makes %2 samples of an outline, more than %3; %4 is used", smoothFactor, samples,
                 kMaxOutlineSamples, fitting);
        smoothFactor = fitting;
    }
    // An infinite or NaN angle would spoil every point, so the shape is kept unturned instead.
    if (!std::isfinite(angle)) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "Path angle %1 is not a number; not turned", angle);
    } else if (angle != 0.0f) {
        // whole turns first: the table lookup cannot take a huge angle
        const float radians = static_cast<float>(std::fmod(angle, 360.0f) * M_PI / 180.0);
        for (Vector& p : points)
            p = rotateVectorFast(p, radians);
    }
    // The spline is built from the points as already turned.
    cycleSpline.initWithPoints(points);
    return this;
}

SmoothCyclePath* SmoothCyclePath::initAsCircle(int32_t newSmoothFactor, float newX, float newY, float radius)
{
    setPlacement(newSmoothFactor, newX, newY);
    std::vector<Vector> points;
    // Steps of a sixteenth of a turn, starting at (radius, 0); i = 4 lies a quarter turn on.
    for (int32_t i = 0; i < kCirclePoints; ++i)
        points.push_back(rotateVectorFast(Vector{radius, 0.0f}, static_cast<float>(i) * 6.2831855f * 0.0625f));
    cycleSpline.initWithPoints(points);
    return this;
}

std::vector<Vector> SmoothCyclePath::getPoints() const
{
    std::vector<Vector> points;
    // Also keeps the division below from meeting a zero factor.
    if (smoothFactor < 1)
        return points;
    const std::vector<float> lengths = computeNormalizedLengths(cycleSpline);
    // Splits each stretch into smoothFactor equal steps. Lengths 0, 0.25 and 1 with a factor of 2
    // sample t at 0, 0.125, 0.25 and 0.625; the last length is never sampled itself, as it only
    // closes the final stretch.
    for (size_t i = 0; i + 1 < lengths.size(); ++i) {
        const float step = (lengths[i + 1] - lengths[i]) / static_cast<float>(smoothFactor);
        // Restarting from the stored length keeps rounding errors from adding up across stretches.
        float t = lengths[i];
        for (int32_t k = 0; k < smoothFactor; ++k) {
            points.push_back(cycleSpline.getPoint(t));
            t += step;
        }
    }
    return points;
}
