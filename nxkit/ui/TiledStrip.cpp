/*
 * Lays out and draws a strip of two caps and a repeated middle, horizontal or vertical. One set of
 * formulas serves both directions: sizes are split into along and across, and placePart turns them
 * back into x and y. Offsets from layoutStripAcross must be stored in the parts before drawStrip
 * for them to be centred.
 */
#include "nxkit/ui/TiledStrip.h"

#include "nxkit/ui/Texture2D.h"

#include <algorithm>

namespace {

float along(const Vector& v, bool vertical)
{
    return vertical ? v.y : v.x;
}

float across(const Vector& v, bool vertical)
{
    return vertical ? v.x : v.y;
}

/// Draws partLength units of the part from sourceStart along the strip, at
/// position `at` along it.
void placePart(const StripPart& part, bool vertical, float x, float y, float sourceStart, float partLength, float at)
{
    if (!part.texture || partLength <= 0.0f)
        return;
    const float partAcross = across(stripPartSize(part), vertical);
    if (vertical)
        part.texture->drawQuadPart(part.quad, false, 0.0f, sourceStart, partAcross, partLength, x + part.offset,
                                   y + at);
    else
        part.texture->drawQuadPart(part.quad, false, sourceStart, 0.0f, partLength, partAcross, x + at,
                                   y + part.offset);
}

} // namespace

Vector stripPartSize(const StripPart& part)
{
    if (!part.texture)
        return Vector{};
    if (part.quad == -1)
        return Vector{part.texture->contentWidth, part.texture->contentHeight};
    return part.texture->getQuadSize(part.quad);
}

float layoutStripAcross(float a, float b, float c, StripPart parts[3])
{
    // Sizes 10, 20 and 16 give a strip of 20 with offsets 5, 0 and 2.
    const float size = std::max({a, b, c});
    parts[0].offset = (size - a) / 2.0f;
    parts[1].offset = (size - b) / 2.0f;
    parts[2].offset = (size - c) / 2.0f;
    return size;
}

void drawStrip(const StripPart parts[3], bool vertical, float x, float y, float length, float middleTrim)
{
    const float first = along(stripPartSize(parts[0]), vertical);
    const float last = along(stripPartSize(parts[2]), vertical);
    const float middle = length - (first + last);
    if (middle < 0.0f) {
        // The first cap gets at most half the length and the last takes what remains. With caps of
        // 10 and 40 over a length of 30, they show 10 and 20, the last one starting 20 into its
        // source so that its outer end stays visible.
        const float firstShown = std::min(length / 2.0f, first);
        const float lastShown = std::min(length - firstShown, last);
        placePart(parts[0], vertical, x, y, 0.0f, firstShown, 0.0f);
        placePart(parts[2], vertical, x, y, last - lastShown, lastShown, firstShown);
        return;
    }
    placePart(parts[0], vertical, x, y, 0.0f, first, 0.0f);
    const float tile = along(stripPartSize(parts[1]), vertical) - middleTrim;
    // a tile of no length would never fill the middle
    if (tile > 0.0f) {
        // The last tile is cut to fit: a middle of 50 with tiles of 20 draws 20, 20 and 10.
        for (float at = 0.0f; at < middle; at += tile)
            placePart(parts[1], vertical, x, y, 0.0f, std::min(tile, middle - at), first + at);
    }
    placePart(parts[2], vertical, x, y, 0.0f, last, first + middle);
}
