/*
 * Turns a level element's text attributes into points, fits a spline through them and samples it
 * on request. `initWithDictionary` reads the attributes and passes them to `initWithPath`, which
 * stores the placement, parses the text and fills the spline. The world and triangle lists start
 * from the virtual `getPoints`, so a subclass that overrides it changes them too. They are
 * computed afresh on each call.
 */
#include "game/widgets/SmoothPath.h"

#include "game/widgets/Triangulation.h"
#include "game/widgets/WorldUnits.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <cmath>

SmoothPath* SmoothPath::initWithDictionary(const ZDictionary* attributes)
{
    // A missing attribute falls back to false or 0, except the path, whose absence makes
    // `initWithPath` fail.
    return initWithPath(readAttribute(attributes, "path"),
                        ZString::toBool(readAttribute(attributes, "normalizeShape"), false),
                        ZString::toInt(readAttribute(attributes, "smoothFactor"), 0),
                        readHalfPixels(attributes, "x"), readHalfPixels(attributes, "y"), 0.0f);
}

SmoothPath* SmoothPath::initWithPath(const ZString* path, bool normalize, int32_t newSmoothFactor, float newX,
                                     float newY, float)
{
    setPlacement(newSmoothFactor, newX, newY);
    std::vector<Vector> points;
    if (!readPoints(path, normalize, points)) {
        // The failed object gives up its reference here, so a caller must go on with the returned
        // pointer and not with the one it called on.
        release();
        return nullptr;
    }
    spline.initWithPoints(points);
    return this;
}

Vector SmoothPath::getWorldPosition() const
{
    return toWorldVector(getPosition());
}

std::vector<Vector> SmoothPath::getPoints() const
{
    std::vector<Vector> points;
    // The sum is made in double and rounded back to float at each step. After 33 steps t is about
    // 0.99, and the next value, 1.02, ends the loop.
    for (float t = 0.0f; t <= 1.0f; t = static_cast<float>(double(t) + 0.03))
        points.push_back(spline.getPoint(t));
    return points;
}

std::vector<Vector> SmoothPath::getWorldPoints() const
{
    return toWorldVectors(getPoints());
}

std::vector<Vector> SmoothPath::getTriangles() const
{
    std::vector<Vector> triangles;
    triangulatePolygon(getPoints(), triangles);
    return triangles;
}

std::vector<Vector> SmoothPath::getWorldTriangles() const
{
    return toWorldVectors(getTriangles());
}

float SmoothPath::readHalfPixels(const ZDictionary* attributes, const char* key)
{
    // A value of "10" gives 20; a missing one gives 0.
    return 2.0f * ZString::toFloat(readAttribute(attributes, key), 0.0f);
}

const ZString* SmoothPath::readAttribute(const ZDictionary* attributes, const char* key)
{
    if (!attributes)
        return nullptr;
    // The cast gives null both for an absent key and for a value of another type, so callers treat
    // the two alike.
    return dynamic_cast<const ZString*>(attributes->objectForKey(ZString::createWithCString(key)));
}

void SmoothPath::setPlacement(int32_t newSmoothFactor, float newX, float newY)
{
    x = newX;
    y = newY;
    smoothFactor = newSmoothFactor;
    // Only the upper end is limited: 250 becomes 100, while 0 and negative values are stored as
    // they come.
    if (smoothFactor > kMaxSmoothFactor) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "smoothFactor %1 is above %2; %2 is used", smoothFactor,
                 kMaxSmoothFactor);
        smoothFactor = kMaxSmoothFactor;
    }
}

bool SmoothPath::readPoints(const ZString* path, bool normalize, std::vector<Vector>& points)
{
    if (!path || path->isEmpty())
        return false;
    const ZArray<ZString>* values = path->componentsSeparatedByString(ZString::createWithCString(","));
    const int32_t count = values->count();
    // Whole pairs are counted, without the implicit first point: 2001 values make 1000 pairs and
    // pass, 2002 make 1001 and are refused.
    if (count / 2 > kMaxPathPoints) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "Path has %1 points, more than %2; refused", count / 2,
                 kMaxPathPoints);
        return false;
    }
    if (count % 2 != 0)
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "Path has an odd number of values; the last, %1, is ignored",
                 values->objectAtIndex(count - 1)->getUtf8String());
    points.push_back(Vector{});
    // The test on i + 1 drops an unpaired last value: "10,20,30" gives (0, 0) and (20, 40).
    for (int32_t i = 0; i + 1 < count; i += 2) {
        const Vector point{2.0f * values->objectAtIndex(i)->floatValue(), 2.0f * values->objectAtIndex(i + 1)->floatValue()};
        // Tested after doubling, so a finite number that overflows when doubled is refused as
        // well.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "Path point %1 is not a pair of finite numbers; refused",
                     values->objectAtIndex(i)->getUtf8String() + "," + values->objectAtIndex(i + 1)->getUtf8String());
            // Emptied so that a refused path leaves no partial list with the caller.
            points.clear();
            return false;
        }
        points.push_back(point);
    }
    if (!normalize)
        return true;
    Vector sum;
    for (Vector p : points) {
        sum.x += p.x;
        sum.y += p.y;
    }
    // The implicit first point counts in the mean and keeps the size above zero. For "3,0,0,3" the
    // points (0, 0), (6, 0), (0, 6) have the centre (2, 2) and become (-2, -2), (4, -2), (-2, 4).
    const float share = 1.0f / static_cast<float>(points.size());
    centre = Vector{sum.x * share, sum.y * share};
    for (Vector& p : points)
        p = Vector{p.x - centre.x, p.y - centre.y};
    return true;
}
