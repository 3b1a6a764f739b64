#pragma once

// What one screen frame asks of the rasterizer, printed beside the screen benchmarks' frame times.

#include "nxkit/ui/DrawStats.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

/// Runs one more frame with the draws counted: its draws, the blended share of the pixels drawn and the pixels
/// drawn per pixel of the viewport, as a line to print under the name.
template <typename Frame>
std::string drawStatsLine(const std::string& what, Frame frame)
{
    DrawStats& stats = DrawStats::instance();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    stats.reset();
    stats.counting = true;
    frame();
    stats.counting = false;
    const double screenPixels = static_cast<double>(viewport[2]) * viewport[3];
    char line[256];
    std::snprintf(line, sizeof(line), "%s: %lld draws a frame, %.0f%% of drawn pixels blended, %.2f pixels drawn per screen pixel",
                  what.c_str(), static_cast<long long>(stats.draws),
                  stats.pixels > 0.0 ? 100.0 * stats.blendedPixels / stats.pixels : 0.0,
                  screenPixels > 0.0 ? stats.pixels / screenPixels : 0.0);
    return line;
}

/// drawStatsLine, printed now.
template <typename Frame>
void printDrawStats(const std::string& what, Frame frame)
{
    std::printf("%s\n", drawStatsLine(what, frame).c_str());
}
