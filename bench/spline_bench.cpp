// A point on a 500-point closed Akima spline: ours against GSL's periodic
// Akima interpolation over the same chord-length parameter, both finding the
// segment by binary search. Printed as the ratio of the two.
#include "RatioReporter.h"
#include "game/widgets/AkimaSpline.h"

#include <gsl/gsl_spline.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPoints = 500;
constexpr int kQueries = 1024;

/// A wobbly loop of 500 points, as a level outline would be.
std::vector<Vector> loopPoints()
{
    std::vector<Vector> points;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2.0 * M_PI * i / kPoints;
        const double radius = 400.0 + 60.0 * std::sin(7.0 * angle);
        points.push_back(Vector{float(radius * std::cos(angle)), float(radius * std::sin(angle))});
    }
    return points;
}

std::vector<float> queries()
{
    std::vector<float> t;
    for (int i = 0; i < kQueries; ++i)
        t.push_back(float((i * 7919) % kQueries) / kQueries);
    return t;
}

void BM_CycleAkimaSpline(benchmark::State& state)
{
    CycleAkimaSpline spline;
    spline.initWithPoints(loopPoints());
    const std::vector<float> t = queries();
    for (auto _ : state) {
        float sum = 0.0f;
        for (float q : t) {
            const Vector p = spline.getPoint(q);
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CycleAkimaSpline);

/// GSL's periodic Akima of x and y over the closed polyline's chord lengths.
struct GslLoop {
    GslLoop()
    {
        std::vector<Vector> points = loopPoints();
        points.push_back(points.front());
        const std::vector<float> chords = computeChordLengths(points);
        std::vector<double> s(chords.begin(), chords.end()), xs, ys;
        for (Vector p : points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        length = s.back();
        x = gsl_spline_alloc(gsl_interp_akima_periodic, s.size());
        y = gsl_spline_alloc(gsl_interp_akima_periodic, s.size());
        gsl_spline_init(x, s.data(), xs.data(), s.size());
        gsl_spline_init(y, s.data(), ys.data(), s.size());
    }
    ~GslLoop()
    {
        gsl_spline_free(x);
        gsl_spline_free(y);
    }
    gsl_spline* x = nullptr;
    gsl_spline* y = nullptr;
    double length = 0.0;
};

void BM_GslAkimaPeriodic(benchmark::State& state)
{
    GslLoop loop;
    const std::vector<float> t = queries();
    for (auto _ : state) {
        double sum = 0.0;
        for (float q : t) {
            // no accelerator: a binary search per call, as ours does
            const double s = loop.length * q;
            sum += gsl_spline_eval(loop.x, s, nullptr) + gsl_spline_eval(loop.y, s, nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GslAkimaPeriodic);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printGoal(std::to_string(kQueries) + " points on a " + std::to_string(kPoints) + "-point loop",
              timeRatio(reporter, "BM_CycleAkimaSpline", "BM_GslAkimaPeriodic"), "GSL", 1.5);
    return 0;
}
