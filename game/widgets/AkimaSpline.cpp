/*
 * Builds smooth curves through points and evaluates position, tangent and angle along them.
 * Initialisation filters the points, adds helper points where needed, measures chord lengths,
 * builds cubic segments for x and y over the same lengths, then trims the helpers' segments off.
 * Evaluation turns t into a distance, finds the segment holding it and computes its cubic or
 * derivative. The closed variant reuses this path through the virtual value and derivative,
 * differing in how it treats t and pads the points. The segments and length belong together, so
 * both change on every initialisation.
 */
#include "game/widgets/AkimaSpline.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
/// Beyond this a squared chord length would overflow a float.
constexpr float kMaxCoordinate = 1e12f;
/// Points closer than this (design units) are one point.
constexpr float kMinPointDistance = 1e-6f;
/// A point closer to its neighbour than this share of the whole polyline
/// would vanish in the rounding of the float chord lengths: a zero interval.
constexpr double kMinDistanceShare = 1.0 / 65536.0;

float chord(Vector a, Vector b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool isUsable(Vector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
           std::fabs(p.y) <= kMaxCoordinate;
}

/// Parabola through the three values from `first` on: the slopes at its
/// second and third point (steps measured from the first point).
struct EndSlopes {
    double atFirst = 0.0;
    double atSecond = 0.0;
    double atThird = 0.0;
};

// Solves v = v0 + b·h + a·h² through the second and third points, then takes the slope b + 2·a·h
// at each of the three. Values 0, 1, 4 at parameters 0, 1, 2 give a = 1, b = 0 and slopes 0, 2, 4.
// The three parameters must differ, since their gaps are divisors.
EndSlopes parabolaSlopes(const std::vector<float>& v, const std::vector<float>& s, size_t first)
{
    const double h1 = double(s[first + 1]) - double(s[first]);
    const double h2 = double(s[first + 2]) - double(s[first]);
    const double d1 = double(v[first + 1]) - double(v[first]);
    const double d2 = double(v[first + 2]) - double(v[first]);
    const double a = (d2 - d1 * (h2 / h1)) / (h2 * h2 - h1 * h2);
    const double b = (d1 - h1 * h1 * a) / h1;
    return EndSlopes{b, b + 2.0 * a * h1, b + 2.0 * a * h2};
}

/// The segments of one coordinate over the whole list, less the helper
/// points' segments, with the first given point at parameter 0.
std::vector<AkimaSegment> trimmedSegments(const std::vector<float>& v, const std::vector<float>& s, size_t front,
                                          size_t back)
{
    std::vector<AkimaSegment> segments = buildAkimaSegments(v, s);
    // Trimming comes after the build so that the helper points have already shaped the slopes of
    // the segments that stay.
    segments.erase(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(front));
    segments.resize(segments.size() - back);
    for (AkimaSegment& segment : segments)
        segment.s0 -= s[front];
    return segments;
}

} // namespace

std::vector<float> computeChordLengths(const std::vector<Vector>& points)
{
    std::vector<float> s(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        s[i] = s[i - 1] + chord(points[i - 1], points[i]);
    return s;
}

std::vector<AkimaSegment> buildAkimaSegments(const std::vector<float>& v, std::vector<float> s)
{
    const size_t n = v.size();
    if (s.size() == n)
        s.push_back(s[n - 1] + 1.0f);
    // m[i] is the slope of the interval from i to i + 1. The last entry stays 0, which the final
    // one-unit piece relies on.
    std::vector<double> m(n, 0.0);
    for (size_t i = 0; i + 1 < n; ++i)
        m[i] = (v[i + 1] - v[i]) / (s[i + 1] - s[i]);
    // w[i] is how sharply the slope changes at point i; the two end entries stay 0 and are not
    // read by the loop below.
    std::vector<double> w(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i)
        w[i] = std::fabs(m[i] - m[i - 1]);

    // One entry more than there are points: t[n] stays 0 as the end slope of the final piece.
    std::vector<double> t(n + 1, 0.0);
    for (size_t j = 2; j + 2 < n; ++j) {
        if (std::fabs(w[j - 1]) + std::fabs(w[j + 1]) != 0.0) {
            // The side whose slopes change less gets more weight. With slopes 0, 0, 1, 3 around
            // the point, w is 0 before and 2 after, so the slope is 0 and the straight run on the
            // left stays straight.
            t[j] = (w[j + 1] * m[j - 1] + w[j - 1] * m[j]) / (w[j - 1] + w[j + 1]);
        } else {
            // Both weights are 0 here, so the formula above would divide by zero. The slopes are
            // averaged instead, the shorter interval counting more: intervals 1 and 3 with slopes
            // 2 and 6 give (2·3 + 6·1) / 4 = 3.
            const float after = s[j + 1] - s[j];
            const float before = s[j] - s[j - 1];
            t[j] = (m[j - 1] * after + m[j] * before) / (s[j + 1] - s[j - 1]);
        }
    }
    // The first two and last two points lack the neighbours the loop needs, so their slopes come
    // from a parabola through the three points at that end.
    const EndSlopes head = parabolaSlopes(v, s, 0);
    t[0] = head.atFirst;
    t[1] = head.atSecond;
    const EndSlopes tail = parabolaSlopes(v, s, n - 3);
    t[n - 2] = tail.atSecond;
    t[n - 1] = tail.atThird;

    std::vector<AkimaSegment> segments(n);
    for (size_t i = 0; i < n; ++i) {
        // the last piece is one unit long by definition; s + 1 may round back to s
        const float h = i + 1 < n ? s[i + 1] - s[i] : 1.0f;
        const float h2 = h * h;
        // The cubic leaves v[i] with slope t[i] and arrives at the next value with slope t[i + 1].
        // Going from 0 to 2 over h = 2 with both slopes 0 gives a2 = 1.5 and a3 = -0.5, which is 2
        // at u = 2.
        segments[i] = AkimaSegment{v[i], t[i], (3.0 * m[i] - 2.0 * t[i] - t[i + 1]) / h,
                                   (t[i] + t[i + 1] - 2.0 * m[i]) / h2, s[i]};
    }
    return segments;
}

std::vector<Vector> usableSplinePoints(const std::vector<Vector>& points, bool closed)
{
    std::vector<Vector> finite;
    finite.reserve(points.size());
    for (Vector p : points) {
        if (isUsable(p))
            finite.push_back(p);
        else
            NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Scene, "Spline point (%1, %2) is not usable; dropped", p.x,
                     p.y);
    }
    // The length is summed before close points are removed, because the removal limit depends on
    // it.
    double total = 0.0;
    for (size_t i = 1; i < finite.size(); ++i)
        total += chord(finite[i - 1], finite[i]);
    if (closed && finite.size() > 1)
        total += chord(finite.back(), finite.front());
    // A polyline 65536 units long drops points within 1 unit of the last kept one; for very short
    // polylines the fixed minimum takes over.
    const float minDistance = std::max(kMinPointDistance, float(total * kMinDistanceShare));

    std::vector<Vector> kept;
    kept.reserve(finite.size());
    for (Vector p : finite) {
        // Distance is measured from the last kept point, not the last one seen, so small steps add
        // up: with a limit of 1, points at 0, 0.6 and 1.2 keep 0 and 1.2.
        if (kept.empty() || chord(kept.back(), p) > minDistance)
            kept.push_back(p);
    }
    // A loop, since several trailing points may crowd the first one; the first point itself stays.
    while (closed && kept.size() > 1 && chord(kept.back(), kept.front()) <= minDistance)
        kept.pop_back();
    return kept;
}

void AkimaSpline::buildTrimmed(const std::vector<Vector>& points, const std::vector<float>& s, size_t front,
                               size_t back)
{
    std::vector<float> xs, ys;
    for (Vector q : points) {
        xs.push_back(q.x);
        ys.push_back(q.y);
    }
    // Both coordinates use the same s, so a given distance falls in the same segment of each.
    xSegments = trimmedSegments(xs, s, front, back);
    ySegments = trimmedSegments(ys, s, front, back);
}

double AkimaSpline::evaluate(const std::vector<AkimaSegment>& segments, float t, bool derivativeWanted) const
{
    if (segments.empty())
        return 0.0;
    const double s = length * t;
    // the first segment whose successor starts at or beyond s; the last one when none does
    auto next = std::lower_bound(segments.begin() + 1, segments.end(), s,
                                 [](const AkimaSegment& segment, double value) { return segment.s0 < value; });
    const AkimaSegment& g = *(next - 1);
    const double u = static_cast<float>(s - g.s0);
    if (derivativeWanted)
        return g.a1 + 2.0 * g.a2 * u + 3.0 * g.a3 * u * u;
    return g.a0 + g.a1 * u + g.a2 * u * u + g.a3 * u * u * u;
}

double AkimaSpline::value(const std::vector<AkimaSegment>& segments, float t) const
{
    return evaluate(segments, std::min(t, 1.0f), false);
}

double AkimaSpline::derivative(const std::vector<AkimaSegment>& segments, float t) const
{
    return evaluate(segments, std::min(t, 1.0f), true);
}

void AkimaSpline::initAsSinglePoint(Vector point)
{
    xSegments.assign(1, AkimaSegment{point.x, 0.0, 0.0, 0.0, 0.0});
    ySegments.assign(1, AkimaSegment{point.y, 0.0, 0.0, 0.0, 0.0});
    length = 0.0f;
}

void AkimaSpline::initWithPoints(std::vector<Vector> given)
{
    const std::vector<Vector> p = usableSplinePoints(given, false);
    const size_t n = p.size();
    if (n < 2) {
        initAsSinglePoint(n ? p[0] : Vector{});
        return;
    }
    const Vector a{p[0].x + (p[0].x - p[1].x), p[0].y + (p[0].y - p[1].y)};
    const Vector step{p[n - 1].x - p[n - 2].x, p[n - 1].y - p[n - 2].y};
    const Vector b{p[n - 1].x + step.x, p[n - 1].y + step.y};
    const Vector c{b.x + step.x, b.y + step.y};

    // buildAkimaSegments needs five points, so two points gain one helper in front and two behind,
    // three gain one on each side, and four gain one behind. The helpers continue the end chords
    // in a straight line.
    const size_t front = n <= 3 ? 1 : 0;
    const size_t back = n == 2 ? 2 : (n <= 4 ? 1 : 0);
    std::vector<Vector> extended;
    if (front)
        extended.push_back(a);
    extended.insert(extended.end(), p.begin(), p.end());
    if (back >= 1)
        extended.push_back(b);
    if (back == 2)
        extended.push_back(c);

    const std::vector<float> s = computeChordLengths(extended);
    // Counts the given points alone: (0, 0) and (10, 0) become five points with lengths 0, 10, 20,
    // 30, 40, and the length is 20 - 10 = 10.
    length = s[front + n - 1] - s[front];
    buildTrimmed(extended, s, front, back);
}

Vector AkimaSpline::getPoint(float t) const
{
    return Vector{static_cast<float>(value(xSegments, t)), static_cast<float>(value(ySegments, t))};
}

Vector AkimaSpline::getTangent(float t) const
{
    return Vector{static_cast<float>(derivative(xSegments, t)), static_cast<float>(derivative(ySegments, t))};
}

float AkimaSpline::getAngle(float t) const
{
    const Vector d = getTangent(t);
    return std::atan2(d.y, d.x);
}

float AkimaSpline::getTurnAngle(float t, float d) const
{
    // Two angles within ±π differ by at most 2π, so one correction is enough: 3.0 minus -3.0 is
    // 6.0, which becomes about -0.28.
    float r = getAngle(t + d) - getAngle(t - d);
    if (r > kPi)
        r -= 2.0f * kPi;
    if (r < -kPi)
        r += 2.0f * kPi;
    return r;
}

double CycleAkimaSpline::value(const std::vector<AkimaSegment>& segments, float t) const
{
    return evaluate(segments, wrapToUnit(t), false);
}

double CycleAkimaSpline::derivative(const std::vector<AkimaSegment>& segments, float t) const
{
    return evaluate(segments, wrapToUnit(t), true);
}

void CycleAkimaSpline::initWithPoints(std::vector<Vector> given)
{
    std::vector<Vector> p = usableSplinePoints(given, true);
    const size_t n = p.size();
    if (n < 3) {
        initAsSinglePoint(n ? p[0] : Vector{});
        return;
    }
    // one winding for both orders of the same polygon: decided at the topmost point
    size_t k = 0;
    for (size_t i = 1; i < n; ++i) {
        if (p[i].y < p[k].y)
            k = i;
    }
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below 0 when k is 0.
    const Vector prev = p[(k + n - 1) % n];
    const Vector next = p[(k + 1) % n];
    const float cross = (p[k].x - prev.x) * (next.y - p[k].y) - (p[k].y - prev.y) * (next.x - p[k].x);
    // A nearly straight corner has no reliable turn sign, so the x direction of the outgoing edge
    // decides instead.
    const float test = std::fabs(cross) < 0.001f ? next.x - p[k].x : cross;
    if (!(test > 0.0f))
        std::reverse(p.begin() + 1, p.end());

    // Three points are repeated across the seam on both sides. The first point and its closing
    // copy then both get the interior slope formula with the same neighbours, which keeps the join
    // smooth.
    std::vector<Vector> wrapped(p.end() - 3, p.end());
    wrapped.insert(wrapped.end(), p.begin(), p.end());
    wrapped.insert(wrapped.end(), p.begin(), p.begin() + 3);
    const std::vector<float> s = computeChordLengths(wrapped);
    // Includes the chord back to the first point: a square with sides of 10 gives 70 - 30 = 40.
    length = s[3 + n] - s[3];
    buildTrimmed(wrapped, s, 3, 3);
}

std::vector<float> computeNormalizedLengths(const AkimaSpline& spline)
{
    std::vector<float> lengths;
    lengths.reserve(spline.xSegments.size() + 1);
    const double length = spline.getLength();
    // The x segments suffice because the y segments start at the same distances. The length test
    // avoids 0 / 0 for a curve of one point.
    for (const AkimaSegment& segment : spline.xSegments)
        lengths.push_back(length > 0.0 ? static_cast<float>(segment.s0 / length) : 0.0f);
    lengths.push_back(1.0f);
    return lengths;
}
