#include "nxkit/text/SkylineAtlasPacker.h"

#include <algorithm>
#include <limits>

namespace NX3 {

namespace {

/// Limits of a node's fit: a candidate must have its top edge below bestTop, or on it with a
/// node narrower than bestWidth, and stay on the page.
struct FitLimits {
    int64_t pageHeight = 0;
    int32_t bestTop = 0;
    int32_t bestWidth = 0;
};

/// The y at which the request sits on node i (its x already checked), or -1 when it does not fit
/// there or cannot beat the best so far. The walk only ever raises y, so it gives up at once.
int32_t fit(const std::vector<SkylineNode>& nodes, size_t i, const AtlasRequest& request, const FitLimits& limits)
{
    const int64_t limit = std::min(limits.pageHeight, static_cast<int64_t>(limits.bestTop));
    const bool tieLoses = nodes[i].width >= limits.bestWidth;
    // below every node top, so the first node is always checked
    int32_t y = -1;
    int32_t remaining = request.alignmentGap(nodes[i].x) + request.width;
    for (size_t j = i; j < nodes.size() && remaining > 0; ++j) {
        const int32_t nodeTop = nodes[j].y + request.alignmentGap(nodes[j].y);
        if (nodeTop > y) {
            y = nodeTop;
            const int64_t top = static_cast<int64_t>(y) + request.height;
            if (top > limit || (top == limits.bestTop && tieLoses)) {
                return -1;
            }
        }
        remaining -= nodes[j].width;
    }
    return y;
}

} // namespace

SkylineAtlasPacker::SkylineAtlasPacker(size_t width, size_t height, bool multiPage)
    : multiPage(multiPage)
{
    reset(width, height);
}

void SkylineAtlasPacker::reset(size_t newWidth, size_t newHeight)
{
    width = newWidth;
    height = newHeight;
    page = 0;
    nodes.assign(1, SkylineNode { 0, 0, static_cast<int32_t>(width) });
}

AtlasPlacement SkylineAtlasPacker::insert(const AtlasRequest& request)
{
    if (request.width < 1 || request.height < 1 || request.alignment < 1
        || static_cast<size_t>(request.width) > width || static_cast<size_t>(request.height) > height) {
        return AtlasPlacement {};
    }
    size_t best = nodes.size();
    int32_t bestY = 0;
    FitLimits limits { static_cast<int64_t>(height), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int32_t>::max() };
    for (size_t i = 0; i < nodes.size(); ++i) {
        // the rounded-up x only grows along the skyline: past the right edge here, past it on every later node
        const int64_t right = static_cast<int64_t>(nodes[i].x) + request.alignmentGap(nodes[i].x) + request.width;
        if (right > static_cast<int64_t>(width)) {
            break;
        }
        const int32_t y = fit(nodes, i, request, limits);
        if (y == -1) {
            continue;
        }
        best = i;
        bestY = y;
        limits.bestTop = y + request.height;
        limits.bestWidth = nodes[i].width;
    }
    if (best < nodes.size()) {
        const int32_t x = nodes[best].x + request.alignmentGap(nodes[best].x);
        place(best, bestY, request);
        return AtlasPlacement { x, bestY, 0, page };
    }
    if (!multiPage) {
        return AtlasPlacement {};
    }
    // the previous page is forgotten: nothing is placed there again
    ++page;
    nodes.assign(1, SkylineNode { 0, 0, static_cast<int32_t>(width) });
    return insert(request);
}

void SkylineAtlasPacker::place(size_t best, int32_t y, const AtlasRequest& request)
{
    const int32_t x = nodes[best].x;
    const SkylineNode added { x, y + request.height, request.alignmentGap(x) + request.width };
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(best), added);
    const int32_t right = added.x + added.width;
    // the nodes wholly under the new one go, the first one sticking out is shortened
    size_t end = best + 1;
    while (end < nodes.size() && nodes[end].x + nodes[end].width <= right) {
        ++end;
    }
    if (end < nodes.size() && nodes[end].x < right) {
        nodes[end].width -= right - nodes[end].x;
        nodes[end].x = right;
    }
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(best + 1), nodes.begin() + static_cast<std::ptrdiff_t>(end));
    merge(best);
}

// The rest of the skyline was merged already: only the new node's neighbours can share its height.
void SkylineAtlasPacker::merge(size_t added)
{
    size_t first = added;
    if (first > 0 && nodes[first - 1].y == nodes[first].y) {
        --first;
    }
    size_t last = first;
    while (last + 1 < nodes.size() && last < added + 1 && nodes[last + 1].y == nodes[first].y) {
        ++last;
    }
    for (size_t i = first + 1; i <= last; ++i) {
        nodes[first].width += nodes[i].width;
    }
    nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(first + 1), nodes.begin() + static_cast<std::ptrdiff_t>(last + 1));
}

std::shared_ptr<IIncrementalAtlasPacker> SkylineAtlasPackerFactory::create()
{
    return std::make_shared<SkylineAtlasPacker>(1024, 1024, true);
}

} // namespace NX3
