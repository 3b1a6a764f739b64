#include "nxkit/core/MathHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const int32_t kTableSize = 1024;
const double kPi = 3.141592653589793;

float* gSinTable = nullptr;
float* gCosTable = nullptr;

float* buildTable(double (*function)(double))
{
    float* table = static_cast<float*>(std::malloc(kTableSize * sizeof(float)));
    for (int32_t i = 0; i < kTableSize; ++i)
        table[i] = static_cast<float>(function(2.0 * kPi * i / kTableSize));
    return table;
}

// NaN and infinities read entry 0; huge angles wrap like the others, without
// a cast out of the integer range.
int32_t tableIndex(float x)
{
    const float scaled = x * static_cast<float>(kTableSize);
    const double entry = std::trunc(static_cast<double>(scaled) / kPi * 0.5);
    if (!std::isfinite(entry))
        return 0;
    return static_cast<int32_t>(std::fmod(entry, kTableSize)) & (kTableSize - 1);
}

// The tables exist before anything that draws is constructed.
const bool gTablesBuilt = (initTrigTables(), true);

} // namespace

void initTrigTables()
{
    if (!gSinTable)
        gSinTable = buildTable(std::sin);
    if (!gCosTable)
        gCosTable = buildTable(std::cos);
}

float fastSin(float x)
{
    return gSinTable[tableIndex(x)];
}

float fastCos(float x)
{
    return gCosTable[tableIndex(x)];
}

Vector rotateVectorFast(Vector v, double angle)
{
    const float a = static_cast<float>(angle);
    const float c = fastCos(a);
    const float s = fastSin(a);
    return Vector{c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector rotateAroundPoint(Vector p, Vector center, float cosine, float sine)
{
    const float dx = p.x - center.x;
    const float dy = p.y - center.y;
    return Vector{center.x + (dx * cosine - dy * sine), center.y + (dx * sine + dy * cosine)};
}

Vector lerpVector(Vector a, Vector b, float t)
{
    return Vector{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

namespace {

/// One axis of clipRect: start and extent of b's part inside a.
void clipAxis(float aStart, float aExtent, float bStart, float bExtent, float* start, float* extent)
{
    const float d = bStart - aStart;
    *start = d > 0.0f ? d : 0.0f;
    const float visible = d < 0.0f ? bExtent + d : bExtent;
    *extent = *start + visible > aExtent ? aExtent - *start : visible;
}

} // namespace

Rect clipRect(Rect a, Rect b)
{
    Rect r;
    clipAxis(a.x, a.width, b.x, b.width, &r.x, &r.width);
    clipAxis(a.y, a.height, b.y, b.height, &r.y, &r.height);
    return r;
}

// Whole periods dropped at once, so a huge value costs no more than a small one; a positive multiple
// of the period keeps one period, as stepping down by whole periods would.
float normalizeAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) > 360.0f) {
        const float rest = std::fmod(angle, 360.0f);
        angle = rest != 0.0f ? rest : std::copysign(360.0f, angle);
    }
    if (angle < 0.0f)
        angle += 360.0f;
    return angle;
}

float wrapToUnit(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    if (value > 1.0f) {
        const float rest = std::fmod(value, 1.0f);
        return rest != 0.0f ? rest : 1.0f;
    }
    if (value < 0.0f) {
        const float rest = std::fmod(value, 1.0f);
        return rest != 0.0f ? rest + 1.0f : 0.0f;
    }
    return value;
}

float clampToUnit(float value)
{
    if (value < 0.0f)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

bool segmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const float d1x = x2 - x1;
    const float d1y = y2 - y1;
    const float d2x = x4 - x3;
    const float d2y = y4 - y3;
    // twice the vector between the two midpoints
    const float sx = (x3 - x1 + x4) - x2;
    const float sy = (y3 - y1 + y4) - y2;
    const float den = d1y * d2x - d1x * d2y;
    const float second = d2x * sy - d2y * sx;
    if (std::fabs(second) > std::fabs(den))
        return false;
    const float first = d1x * sy - d1y * sx;
    return std::fabs(first) <= std::fabs(den);
}

bool approachValue(float* value, float target, float speed, float delta)
{
    if (*value == target)
        return false;
    const float step = speed * delta;
    if (*value < target) {
        *value += step;
        if (*value > target)
            *value = target;
    } else {
        *value -= step;
        if (*value < target)
            *value = target;
    }
    return *value == target;
}
