// Ear clipping of a 500-point closed outline (a concave level shape of 50
// corners sampled 10 times per edge) against the 16.7 ms frame budget; the goal is at most
// a quarter of it, a level making several shapes as it loads.
#include "RatioReporter.h"
#include "game/widgets/SmoothCyclePath.h"
#include "game/widgets/Triangulation.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// 50 corners of a star-like shape, in the path text of a level attribute.
std::string starPath()
{
    std::string text;
    for (int i = 1; i < 50; ++i) {
        const double angle = 2.0 * M_PI * i / 50.0;
        const double radius = i % 2 ? 150.0 : 90.0;
        text += std::to_string(int(radius * std::cos(angle)) - 150) + "," + std::to_string(int(radius * std::sin(angle))) +
                (i < 49 ? "," : "");
    }
    return text;
}

std::vector<Vector> outline()
{
    SmoothCyclePath path;
    path.initWithPath(ZString::createWithStdString(starPath()), true, 10, 0, 0, 0);
    std::vector<Vector> points = path.getPoints();
    ZAutoreleasePool::drain();
    return points;
}

void BM_Triangulate500(benchmark::State& state)
{
    const std::vector<Vector> contour = outline();
    std::vector<Vector> triangles;
    for (auto _ : state) {
        triangles.clear();
        benchmark::DoNotOptimize(triangulatePolygon(contour, triangles));
    }
    state.counters["points"] = double(contour.size());
    state.counters["triangles"] = double(triangles.size() / 3);
}
BENCHMARK(BM_Triangulate500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_Triangulate500", "500-point triangulation", 0.25);
    return 0;
}
