#include "nxkit/text/SkylineAtlasPacker.h"

#include <limits>

namespace NX3 {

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

int32_t SkylineAtlasPacker::fit(size_t i, const AtlasRequest& request) const
{
    const int32_t x = nodes[i].x;
    const int32_t neededWidth = request.alignmentGap(x) + request.width;
    if (static_cast<int64_t>(x) + neededWidth > static_cast<int64_t>(width)) {
        return -1;
    }
    int32_t y = nodes[i].y + request.alignmentGap(nodes[i].y);
    int32_t remaining = neededWidth;
    for (size_t j = i; j < nodes.size() && remaining > 0; ++j) {
        const int32_t nodeTop = nodes[j].y + request.alignmentGap(nodes[j].y);
        if (nodeTop > y) {
            y = nodeTop;
        }
        if (static_cast<int64_t>(y) + request.height > static_cast<int64_t>(height)) {
            return -1;
        }
        remaining -= nodes[j].width;
    }
    return y;
}

AtlasPlacement SkylineAtlasPacker::insert(const AtlasRequest& request)
{
    if (request.width < 1 || request.height < 1 || request.alignment < 1
        || static_cast<size_t>(request.width) > width || static_cast<size_t>(request.height) > height) {
        return AtlasPlacement {};
    }
    size_t best = nodes.size();
    int32_t bestX = 0;
    int32_t bestY = 0;
    int32_t bestTop = std::numeric_limits<int32_t>::max();
    int32_t bestWidth = std::numeric_limits<int32_t>::max();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int32_t y = fit(i, request);
        if (y == -1) {
            continue;
        }
        const int32_t top = y + request.height;
        if (top < bestTop || (top == bestTop && nodes[i].width < bestWidth)) {
            best = i;
            bestX = nodes[i].x + request.alignmentGap(nodes[i].x);
            bestY = y;
            bestTop = top;
            bestWidth = nodes[i].width;
        }
    }
    if (best < nodes.size()) {
        place(best, bestY, request);
        return AtlasPlacement { bestX, bestY, 0, page };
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
    size_t i = best + 1;
    while (i < nodes.size()) {
        if (nodes[i].x >= right) {
            break;
        }
        const int32_t overlap = right - nodes[i].x;
        nodes[i].x += overlap;
        nodes[i].width -= overlap;
        if (nodes[i].width > 0) {
            break;
        }
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    merge();
}

void SkylineAtlasPacker::merge()
{
    size_t i = 0;
    while (i + 1 < nodes.size()) {
        if (nodes[i].y == nodes[i + 1].y) {
            nodes[i].width += nodes[i + 1].width;
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
}

std::shared_ptr<IIncrementalAtlasPacker> SkylineAtlasPackerFactory::create()
{
    return std::make_shared<SkylineAtlasPacker>(1024, 1024, true);
}

} // namespace NX3
