#include "nxkit/ui/TextureOpacity.h"

#include "nxkit/ui/TexturePixelFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// a row keeps at most this many runs, the longest: a noisy alpha then costs a bounded table, and a run dropped
// only makes a draw blend
constexpr size_t kMaxRunsPerRow = 16;

struct Run {
    uint32_t start = 0;
    uint32_t end = 0;
};

struct Opacity {
    uint32_t width = 0;
    uint32_t height = 0;
    /// Row y's runs are runs[rowStarts[y]] up to runs[rowStarts[y + 1]], by start.
    std::vector<uint32_t> rowStarts;
    std::vector<Run> runs;
};

std::unordered_map<uint32_t, Opacity>& opacities()
{
    static std::unordered_map<uint32_t, Opacity> table;
    return table;
}

std::unordered_set<uint32_t>& oneColourNames()
{
    static std::unordered_set<uint32_t> names;
    return names;
}

// every texel the same: each pixel equals the next, compared in one pass over the bytes
bool isOneColour(const uint8_t* pixels, uint32_t width, uint32_t height, int32_t format)
{
    if (format != PIXEL_FORMAT_RGBA8888)
        return false;
    const size_t bytes = size_t{width} * height * 4;
    return std::memcmp(pixels, pixels + 4, bytes - 4) == 0;
}

uint16_t wordAt(const uint8_t* pixels, size_t i)
{
    uint16_t word = 0;
    std::memcpy(&word, pixels + i * 2, 2);
    return word;
}

bool readsAlpha(int32_t format)
{
    return format == PIXEL_FORMAT_RGB565 || format == PIXEL_FORMAT_L8 || format == PIXEL_FORMAT_RGBA8888 ||
           format == PIXEL_FORMAT_LA88 || format == PIXEL_FORMAT_RGBA4444 || format == PIXEL_FORMAT_RGBA5551;
}

/// 1 for each opaque pixel of the row, 0 for the others: the format is chosen once a row, not once a pixel, and
/// each loop is one the compiler vectorises.
void markOpaque(const uint8_t* row, uint32_t width, int32_t format, uint8_t* mask)
{
    switch (format) {
    case PIXEL_FORMAT_RGBA8888:
        for (uint32_t x = 0; x < width; ++x)
            mask[x] = row[size_t{x} * 4 + 3] == 0xFF;
        return;
    case PIXEL_FORMAT_LA88:
        for (uint32_t x = 0; x < width; ++x)
            mask[x] = row[size_t{x} * 2 + 1] == 0xFF;
        return;
    case PIXEL_FORMAT_RGBA4444:
        for (uint32_t x = 0; x < width; ++x)
            mask[x] = (wordAt(row, x) & 0x000F) == 0x000F;
        return;
    case PIXEL_FORMAT_RGBA5551:
        for (uint32_t x = 0; x < width; ++x)
            mask[x] = (wordAt(row, x) & 0x0001) != 0;
        return;
    default:
        // RGB565 and L8 have no alpha
        std::memset(mask, 1, width);
        return;
    }
}

/// Appends the row's opaque runs, found in its mask by memchr, to runs.
void appendRowRuns(const uint8_t* mask, uint32_t width, std::vector<Run>& runs)
{
    const size_t first = runs.size();
    for (uint32_t x = 0; x < width;) {
        const void* opaque = std::memchr(mask + x, 1, width - x);
        if (!opaque)
            break;
        const auto start = static_cast<uint32_t>(static_cast<const uint8_t*>(opaque) - mask);
        const void* clear = std::memchr(mask + start, 0, width - start);
        x = clear ? static_cast<uint32_t>(static_cast<const uint8_t*>(clear) - mask) : width;
        runs.push_back(Run{start, x});
    }
    const auto row = runs.begin() + static_cast<std::ptrdiff_t>(first);
    if (runs.size() - first > kMaxRunsPerRow) {
        std::partial_sort(row, row + kMaxRunsPerRow, runs.end(),
                          [](const Run& a, const Run& b) { return a.end - a.start > b.end - b.start; });
        runs.resize(first + kMaxRunsPerRow);
        std::sort(runs.begin() + static_cast<std::ptrdiff_t>(first), runs.end(),
                  [](const Run& a, const Run& b) { return a.start < b.start; });
    }
}

bool rowCovers(const Opacity& opacity, uint32_t y, uint32_t first, uint32_t last)
{
    const Run* begin = opacity.runs.data() + opacity.rowStarts[y];
    const Run* end = opacity.runs.data() + opacity.rowStarts[y + 1];
    const Run* after = std::upper_bound(begin, end, first, [](uint32_t x, const Run& run) { return x < run.start; });
    return after != begin && (after - 1)->end > last;
}

// the texels linear filtering reads for coordinates from low to high, one beyond each edge, within the size; all
// of them for coordinates past an edge, which a repeating wrap reads from the other side
void texelSpan(float low, float high, uint32_t size, uint32_t* first, uint32_t* last)
{
    const double top = static_cast<double>(size) - 1.0;
    if (low < 0.0f || high > 1.0f) {
        *first = 0;
        *last = size - 1;
        return;
    }
    *first = static_cast<uint32_t>(std::clamp(std::floor(low * static_cast<double>(size) - 0.5), 0.0, top));
    *last = static_cast<uint32_t>(std::clamp(std::floor(high * static_cast<double>(size) - 0.5) + 1.0, 0.0, top));
}

} // namespace

void recordTextureOpacity(uint32_t glName, const uint8_t* pixels, uint32_t width, uint32_t height, int32_t format)
{
    forgetTextureOpacity(glName);
    if (!pixels || width == 0 || height == 0)
        return;
    if (isOneColour(pixels, width, height, format))
        oneColourNames().insert(glName);
    if (!readsAlpha(format))
        return;
    Opacity opacity;
    opacity.width = width;
    opacity.height = height;
    opacity.rowStarts.reserve(size_t{height} + 1);
    const size_t stride = size_t{width} * bytesPerPixel(format);
    std::vector<uint8_t> mask(width);
    for (uint32_t y = 0; y < height; ++y) {
        opacity.rowStarts.push_back(static_cast<uint32_t>(opacity.runs.size()));
        markOpaque(pixels + y * stride, width, format, mask.data());
        appendRowRuns(mask.data(), width, opacity.runs);
    }
    opacity.rowStarts.push_back(static_cast<uint32_t>(opacity.runs.size()));
    if (!opacity.runs.empty())
        opacities().emplace(glName, std::move(opacity));
}

bool isTextureRegionOpaque(uint32_t glName, float minS, float minT, float maxS, float maxT)
{
    const auto found = opacities().find(glName);
    if (found == opacities().end() || !(minS <= maxS) || !(minT <= maxT))
        return false;
    const Opacity& opacity = found->second;
    uint32_t firstX = 0;
    uint32_t lastX = 0;
    uint32_t firstY = 0;
    uint32_t lastY = 0;
    texelSpan(minS, maxS, opacity.width, &firstX, &lastX);
    texelSpan(minT, maxT, opacity.height, &firstY, &lastY);
    for (uint32_t y = firstY; y <= lastY; ++y) {
        if (!rowCovers(opacity, y, firstX, lastX))
            return false;
    }
    return true;
}

bool areTexCoordsOpaque(uint32_t glName, const float* texCoords, int32_t count)
{
    if (count <= 0)
        return false;
    float minS = texCoords[0];
    float maxS = texCoords[0];
    float minT = texCoords[1];
    float maxT = texCoords[1];
    for (int32_t i = 1; i < count; ++i) {
        minS = std::min(minS, texCoords[2 * i]);
        maxS = std::max(maxS, texCoords[2 * i]);
        minT = std::min(minT, texCoords[2 * i + 1]);
        maxT = std::max(maxT, texCoords[2 * i + 1]);
    }
    return isTextureRegionOpaque(glName, minS, minT, maxS, maxT);
}

bool isTextureOneColour(uint32_t glName)
{
    return oneColourNames().count(glName) != 0;
}

void forgetTextureOpacity(uint32_t glName)
{
    opacities().erase(glName);
    oneColourNames().erase(glName);
}

void forgetAllTextureOpacity()
{
    opacities().clear();
    oneColourNames().clear();
}
