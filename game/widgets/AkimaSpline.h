#pragma once

#include "nxkit/core/Vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// One cubic piece of one coordinate, from distance parameter s0 on:
/// a0 + a1·u + a2·u² + a3·u³ with u = s − s0.
struct AkimaSegment {
    double a0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double s0 = 0.0;
};

/// An open curve through every given point: each coordinate is an Akima
/// spline over the chord length along the points. t runs from 0 (first point)
/// to 1 (last point); values below 0 extrapolate the first piece, values
/// above 1 give the last point.
///
/// Points a curve cannot use are dropped first: non-finite or huge ones (with
/// a log line), a point equal to the one before it, and (closed curves) a
/// closing copy of the first. Too few points left make a curve of one point:
/// length 0, tangent (0, 0).
class AkimaSpline {
public:
    virtual ~AkimaSpline() = default;

    /// That coordinate at t.
    virtual double value(const std::vector<AkimaSegment>& segments, float t) const;
    /// Derivative of that coordinate with respect to the distance parameter at t.
    virtual double derivative(const std::vector<AkimaSegment>& segments, float t) const;
    /// Replaces the curve: one segment per usable point.
    virtual void initWithPoints(std::vector<Vector> points);

    Vector getPoint(float t) const;
    Vector getTangent(float t) const;
    /// Direction at t in radians, −π to π, from +x towards +y.
    float getAngle(float t) const;
    /// The angle at t + d minus the angle at t − d, wrapped into −π to π.
    float getTurnAngle(float t, float d) const;
    float getLength() const { return length; }
    int32_t getSegmentCount() const { return static_cast<int32_t>(xSegments.size()); }

    std::vector<AkimaSegment> xSegments;
    std::vector<AkimaSegment> ySegments;
    /// Chord length from the first to the last point (closed: around the polygon).
    float length = 0.0f;

protected:
    /// The cubic of the segment holding t (already in 0..1 or below), or its derivative.
    double evaluate(const std::vector<AkimaSegment>& segments, float t, bool derivativeWanted) const;
    /// Makes the curve of one point.
    void initAsSinglePoint(Vector point);
    /// Both coordinates' segments over points with parameters s, less `front`
    /// leading and `back` trailing helper points.
    void buildTrimmed(const std::vector<Vector>& points, const std::vector<float>& s, size_t front, size_t back);
};

/// The closed variant: the last segment runs from the last point back to the
/// first, and any t is brought into 0..1 first.
class CycleAkimaSpline : public AkimaSpline {
public:
    double value(const std::vector<AkimaSegment>& segments, float t) const override;
    double derivative(const std::vector<AkimaSegment>& segments, float t) const override;
    void initWithPoints(std::vector<Vector> points) override;
};

/// s0 ÷ length of every segment in order, then 1; all 0 but the last for a curve of one point.
std::vector<float> computeNormalizedLengths(const AkimaSpline& spline);

/// Cumulative chord lengths in 32-bit floats, starting at 0.
std::vector<float> computeChordLengths(const std::vector<Vector>& points);

/// The Akima segments of values v over parameters s (at least five values;
/// s as long as v or one longer). The last segment has slope 0 and length 1.
std::vector<AkimaSegment> buildAkimaSegments(const std::vector<float>& v, std::vector<float> s);

/// The points a curve can use, in order: finite, within ±1e12, each distinct
/// from the one kept before it (and, when closed, the last from the first).
std::vector<Vector> usableSplinePoints(const std::vector<Vector>& points, bool closed);
