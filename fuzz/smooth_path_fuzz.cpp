// Reads "key=value" lines into a level element's attribute dictionary and
// builds an open and a closed path from it: every sampled point and every
// triangle corner must be a number, and every corner a point of the outline.
#include "game/widgets/SmoothCyclePath.h"
#include "game/widgets/SmoothPath.h"
#include "game/widgets/Triangulation.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ear clipping is cubic at worst: keep each input to a few frames' work
constexpr size_t kMaxInput = 2048;
constexpr size_t kMaxOutline = 1500;

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkNumbers(const std::vector<Vector>& points, const char* what)
{
    for (Vector p : points) {
        if (std::isnan(p.x) || std::isnan(p.y))
            fail(what);
    }
}

void checkTriangles(const std::vector<Vector>& outline, const std::vector<Vector>& triangles)
{
    if (triangles.size() % 3 != 0)
        fail("triangle list not a multiple of three points");
    checkNumbers(triangles, "NaN triangle corner");
    for (Vector corner : triangles) {
        const bool onOutline = std::any_of(outline.begin(), outline.end(),
                                           [&](Vector p) { return p.x == corner.x && p.y == corner.y; });
        if (!onOutline)
            fail("triangle corner not taken from the outline");
    }
}

void exercise(const SmoothPath& path)
{
    const std::vector<Vector> outline = path.getPoints();
    checkNumbers(outline, "NaN outline point");
    checkNumbers(path.getWorldPoints(), "NaN world point");
    if (outline.size() > kMaxOutline)
        return;
    checkTriangles(outline, path.getTriangles());
    checkNumbers(path.getWorldTriangles(), "NaN world triangle corner");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    ZDictionary* attributes = ZDictionary::create();
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        attributes->setObjectForKey(ZString::createWithStdString(line.substr(equals + 1)),
                                    ZString::createWithStdString(line.substr(0, equals)));
    }
    if (SmoothPath* open = (new SmoothPath())->initWithDictionary(attributes)) {
        exercise(*open);
        open->release();
    }
    SmoothCyclePath closed;
    if (closed.initWithDictionary(attributes))
        exercise(closed);
    ZAutoreleasePool::drain();
    return 0;
}
