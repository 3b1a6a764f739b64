#pragma once

#include "game/widgets/AkimaSpline.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <vector>

class ZDictionary;
class ZString;

/// An open curve through the points of a level element's "path" attribute,
/// sampled into point lists in design pixels or physics metres.
///
/// The path text lists x, y pairs in half design pixels after an implicit
/// first point (0, 0); an unpaired last value is ignored with a log line.
class SmoothPath : public ZObject {
public:
    /// Samples per outline edge above this are taken as this (memory and time grow with it).
    static constexpr int32_t kMaxSmoothFactor = 100;
    /// Points a path text may list; a longer text is refused.
    static constexpr int32_t kMaxPathPoints = 1000;
    /// Samples a closed outline may have in all: past it its smoothFactor is lowered to fit.
    static constexpr int32_t kMaxOutlineSamples = 2000;

    const char* className() const override { return "SmoothPath"; }

    /// Attributes "x", "y" (half pixels), "path", "normalizeShape" and
    /// "smoothFactor", then `initWithPath`.
    virtual SmoothPath* initWithDictionary(const ZDictionary* attributes);
    /// Null for a null or empty path, after releasing the object. The angle
    /// is not used by an open path.
    virtual SmoothPath* initWithPath(const ZString* path, bool normalize, int32_t newSmoothFactor, float newX,
                                     float newY, float angle);
    virtual Vector getPosition() const { return Vector{x, y}; }
    virtual Vector getWorldPosition() const;
    /// 34 points at t = 0, 0.03, ... 0.99; the end point itself is not among them.
    virtual std::vector<Vector> getPoints() const;
    virtual std::vector<Vector> getWorldPoints() const;
    virtual const AkimaSpline& getSpline() const { return spline; }

    int32_t getSmoothFactor() const { return smoothFactor; }
    /// `triangulatePolygon` of `getPoints`, whatever it returned.
    std::vector<Vector> getTriangles() const;
    std::vector<Vector> getWorldTriangles() const;

    /// Position of the path's owner, design pixels.
    float x = 0.0f;
    float y = 0.0f;
    /// What normalisation subtracted from the points; (0, 0) without it.
    Vector centre;
    /// Samples per edge of a closed outline.
    int32_t smoothFactor = 0;
    AkimaSpline spline;

protected:
    /// The float attribute doubled: half pixels to pixels.
    static float readHalfPixels(const ZDictionary* attributes, const char* key);
    /// The attribute when it is a string, else null.
    static const ZString* readAttribute(const ZDictionary* attributes, const char* key);
    /// Stores the position and smoothFactor (limited to kMaxSmoothFactor).
    void setPlacement(int32_t newSmoothFactor, float newX, float newY);
    /// (0, 0) then the pairs of the text, doubled, less their centroid when
    /// normalising. False for a null or empty text, and with a log line for one of more than
    /// kMaxPathPoints points or a value that is no finite number.
    bool readPoints(const ZString* path, bool normalize, std::vector<Vector>& points);
};
