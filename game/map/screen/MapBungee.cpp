/*
 * Draws a connection line of the map as a smooth coloured band through its points. initWithPoints
 * stores the points, sets the horizontal extent and calls buildMesh, which samples a spline,
 * colours each sample through colourAt and turns neighbouring samples into triangles with
 * appendSegment. The mesh is built once there and kept in two parallel arrays; draw only sends
 * them out. Points counted as head or tail shape the curve without being drawn themselves.
 */
#include "game/map/screen/MapBungee.h"

#include "game/widgets/AkimaSpline.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
// how far the band reaches outside its points, for the map's culling
constexpr float kExtentMargin = 20.0f;
// the drawn range may reach this far outside its first and last drawn points
constexpr float kRangeSlack = 0.01f;

struct LineLook {
    float halfWidth = 0.0f;
    uint8_t colours[7][4]{};
};

// by line kind: the main line wide and pale, side branches narrow and saturated
constexpr LineLook kLooks[2] = {
    {30.5f,
     {{255, 250, 146, 255}, {255, 235, 188, 255}, {254, 252, 169, 255}, {209, 255, 227, 255}, {209, 255, 227, 255},
      {255, 202, 179, 255}, {255, 255, 143, 255}}},
    {18.2f,
     {{70, 187, 73, 255}, {216, 133, 117, 255}, {243, 153, 75, 255}, {85, 173, 174, 255}, {85, 174, 137, 255},
      {217, 128, 149, 255}, {243, 186, 75, 255}}},
};

const LineLook& lineLookOf(int32_t kind)
{
    return kLooks[kind == MapBungee::SideBranch ? 1 : 0];
}

// A vector of almost no length gives the zero vector instead of a division by zero.
Vector unit(Vector v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= kEpsilon)
        return Vector{0.0f, 0.0f};
    return Vector{v.x / length, v.y / length};
}

Vector add(Vector a, Vector b, float k)
{
    return Vector{a.x + k * b.x, a.y + k * b.y};
}

RGBAColor mix(const RGBAColor& a, float wa, const RGBAColor& b, float wb)
{
    return RGBAColor{a.r * wa + b.r * wb, a.g * wa + b.g * wb, a.b * wa + b.b * wb, a.a * wa + b.a * wb};
}

} // namespace

MapBungee* MapBungee::create()
{
    auto* line = new MapBungee();
    line->autorelease();
    return line;
}

float MapBungee::halfWidth(int32_t kind)
{
    return lineLookOf(kind).halfWidth;
}

RGBAColor MapBungee::packColour(int32_t kind, int32_t pack)
{
    // The colour tables have seven rows, so a pack outside 0 to 6 gets opaque black instead of an
    // index out of range.
    if (pack < 0 || pack > 6)
        return RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
    const uint8_t* c = lineLookOf(kind).colours[pack];
    return RGBAColor{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

MapBungee* MapBungee::initWithLine(const ConnectionLine& line)
{
    return initWithPoints(line.points, line.pointsBefore, line.pointsAfter, line.sideBranch ? SideBranch : MainLine);
}

MapBungee* MapBungee::initWithPoints(const std::vector<ConnectionPoint>& newPoints, int32_t newHeadCount,
                                     int32_t newTailCount, int32_t kind)
{
    BaseElement::init();
    setAnchors(LEFT | TOP, LEFT | TOP);
    updateable = false;
    setFlag(FLAG_TOUCHABLE, false);
    points = newPoints;
    const int32_t n = static_cast<int32_t>(points.size());
    // a line ending in a chest or a gate takes the colour of the last level before it
    if (n >= 3 && points.back().pack < 0) {
        for (int32_t i = n - 3; i >= 0; --i) {
            if (points[i].pack >= 0) {
                points.back().pack = points[i].pack;
                break;
            }
        }
    }
    headCount = newHeadCount;
    tailCount = newTailCount;
    lineKind = kind;

    const float w = halfWidth(lineKind);
    if (!points.empty()) {
        // With main-line points at x 100 and 300 the reach is 30.5 + 20 on each side, so the
        // extent runs from 49.5 to 350.5.
        float left = points.front().x - w - kExtentMargin;
        float right = points.front().x + w + kExtentMargin;
        for (const ConnectionPoint& p : points) {
            left = std::min(left, p.x - w - kExtentMargin);
            right = std::max(right, p.x + w + kExtentMargin);
        }
        x = left;
        width = std::max(0.0f, right) - left;
    }
    buildMesh();
    return this;
}

RGBAColor MapBungee::colourAt(float u, const std::vector<float>& t) const
{
    const int32_t n = static_cast<int32_t>(points.size());
    // around a node without a pack the colour blends from the level before to the level after
    for (int32_t i = 1; i <= n - 2; ++i) {
        if (points[i].pack >= 0 || u < t[i - 1] || u > t[i + 1])
            continue;
        // The search goes past neighbours that have no pack either; with no level on one side, the
        // nearest-level search below decides.
        int32_t before = i - 1;
        while (before >= 0 && points[before].pack < 0)
            --before;
        int32_t after = i + 1;
        while (after < n && points[after].pack < 0)
            ++after;
        if (before < 0 || after >= n)
            continue;
        const float span = t[after] - t[before];
        if (span <= 0.0f)
            continue;
        // The two weights add up to one: with the levels at 0.2 and 0.6, u = 0.3 takes 0.75 of the
        // first colour and 0.25 of the second.
        return mix(packColour(lineKind, points[before].pack), (t[after] - u) / span,
                   packColour(lineKind, points[after].pack), (u - t[before]) / span);
    }
    // The last point is left out, so the end of the line keeps the colour of a level before it. On
    // equal distance the earlier point wins.
    int32_t nearest = -1;
    float best = 1.0f;
    for (int32_t i = 0; i <= n - 2; ++i) {
        const float distance = std::fabs(t[i] - u);
        if (points[i].pack >= 0 && distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest < 0 ? RGBAColor{0.0f, 0.0f, 0.0f, 1.0f} : packColour(lineKind, points[nearest].pack);
}

void MapBungee::buildMesh()
{
    vertices.clear();
    colours.clear();
    // This value marks that no segment came before; without the reset a rebuilt band would join on
    // to the old one's end.
    lastEndTop = Vector{-1.0f, -1.0f};
    const int32_t n = static_cast<int32_t>(points.size());
    // Six points with one head and one tail point leave three spans, drawn from point 1 to point
    // 4.
    const int32_t spans = n - headCount - tailCount - 1;
    if (n < 2 || spans < 1)
        return;
    std::vector<Vector> at;
    for (const ConnectionPoint& p : points)
        at.push_back(Vector{p.x, p.y});
    // The spline takes all the points, so the head and tail bend the band where it begins and
    // ends.
    AkimaSpline spline;
    spline.initWithPoints(at);
    // each point's place along the curve, by chord length
    std::vector<float> t = computeChordLengths(at);
    const float total = t.back();
    // Dividing by the total puts the places on the same 0 to 1 scale as u; points that all
    // coincide get 0.
    for (float& value : t)
        value = total > 0.0f ? value / total : 0.0f;
    const float from = t[headCount] - kRangeSlack;
    const float to = t[n - tailCount - 1] + kRangeSlack;

    std::vector<Sample> samples;
    const int32_t count = spans * kSamplesPerSpan;
    // The samples are spread over the whole curve and those outside the drawn range dropped, so
    // fewer than count segments may remain.
    for (int32_t k = 0; k <= count; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(count);
        if (u >= from && u <= to)
            samples.push_back(Sample{u, spline.getPoint(u), colourAt(u, t)});
    }
    // A segment takes the colour of its first sample. Writing i + 1 keeps the unsigned comparison
    // right when there are no samples.
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample& s = samples[i];
        if (s.u >= 0.0f && s.u <= 1.0f && std::fabs(s.u - samples[i + 1].u) > kEpsilon)
            appendSegment(s.point, samples[i + 1].point, s.colour);
    }
}

// Two position floats and four colour floats go in for each vertex; both arrays must grow
// together, since draw takes the count from the positions alone.
void MapBungee::appendVertex(Vector v, const RGBAColor& colour, float alpha)
{
    vertices.insert(vertices.end(), {v.x, v.y});
    colours.insert(colours.end(), {colour.r, colour.g, colour.b, alpha});
}

void MapBungee::appendSegment(Vector a, Vector b, const RGBAColor& colour)
{
    const float w = halfWidth(lineKind);
    const Vector n = unit(Vector{-(b.y - a.y), b.x - a.x});
    // later segments start on the previous one's end edge, so the band has no gaps
    const bool first = lastEndTop.x == -1.0f && lastEndTop.y == -1.0f;
    // The previous end edge runs along that segment's normal, so its direction gives the start
    // edge here; this fits because a is the previous segment's b.
    const Vector m = first ? n : unit(Vector{lastEndTop.x - lastEndBottom.x, lastEndTop.y - lastEndBottom.y});
    const Vector st = add(a, m, w);
    const Vector sb = add(a, m, -w);
    const Vector et = add(b, n, w);
    const Vector eb = add(b, n, -w);
    const Vector sti = add(st, m, -1.0f);
    const Vector sbi = add(sb, m, 1.0f);
    const Vector eti = add(et, n, -1.0f);
    const Vector ebi = add(eb, n, 1.0f);
    lastEndTop = et;
    lastEndBottom = eb;
    // the outer corners are transparent: a one-unit ramp softens both edges
    const float solid = colour.a;
    // Three quads lie side by side, two triangles each. On the main line, 61 units wide, the
    // middle 59 are solid.
    const struct {
        Vector v;
        float alpha = 0.0f;
    } strip[kVerticesPerSegment] = {
        {st, 0.0f},    {et, 0.0f},  {sti, solid}, {et, 0.0f},   {sti, solid}, {eti, solid},
        {sti, solid},  {eti, solid}, {sbi, solid}, {eti, solid}, {sbi, solid}, {ebi, solid},
        {sbi, solid},  {ebi, solid}, {sb, 0.0f},   {ebi, solid}, {sb, 0.0f},   {eb, 0.0f},
    };
    for (const auto& corner : strip)
        appendVertex(corner.v, colour, corner.alpha);
}

void MapBungee::draw()
{
    preDraw();
    TransformStack& stack = TransformStack::instance;
    // the vertices are in map coordinates
    stack.pushMultipliedMatrix(Matrix3::translation(drawX - x, drawY));
    GLState* gl = GLState::current();
    // The edge vertices keep their full colour and only their alpha drops to zero, so the source
    // must be multiplied by alpha here; with ONE the soft edges would show at full strength.
    gl->setBlendFunc(BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA);
    if (!vertices.empty())
        drawColoredVertices(vertices.data(), colours.data(), static_cast<int32_t>(vertices.size() / 2), GL_TRIANGLES);
    gl->setBlendFunc(BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA);
    stack.popMatrix();
    postDraw();
}
