#pragma once

// Reads a figure drawn in the bundle's prerendered font off a screenshot: each glyph is matched against the
// digits of the font the bundle was rendered from, rasterised here by FreeType.
#include "tests/game/app/DemoScreenshot.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

/// A glyph's ink box cut into a fixed grid, each cell the share of its pixels that are ink, so glyphs drawn at
/// slightly different sizes and stroke widths compare cell by cell.
struct GlyphGrid {
    static constexpr int kColumns = 8;
    static constexpr int kRows = 12;
    std::array<float, kColumns * kRows> cells{};
    /// Width over height of the ink's box: tells a 1 from the wider digits whatever the grid says.
    float aspect = 0;
};

/// The ink of a glyph: a `width` × `height` mask, row by row.
inline GlyphGrid gridOf(const std::vector<bool>& ink, int width, int height)
{
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink[static_cast<size_t>(y) * width + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    GlyphGrid grid;
    if (right < 0)
        return grid;
    const int boxWidth = right - left + 1;
    const int boxHeight = bottom - top + 1;
    grid.aspect = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
    std::array<int, GlyphGrid::kColumns * GlyphGrid::kRows> pixels{};
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const size_t cell = static_cast<size_t>((y - top) * GlyphGrid::kRows / boxHeight) * GlyphGrid::kColumns +
                                static_cast<size_t>((x - left) * GlyphGrid::kColumns / boxWidth);
            ++pixels[cell];
            grid.cells[cell] += ink[static_cast<size_t>(y) * width + x] ? 1.0f : 0.0f;
        }
    for (size_t cell = 0; cell < grid.cells.size(); ++cell)
        grid.cells[cell] = pixels[cell] > 0 ? grid.cells[cell] / static_cast<float>(pixels[cell]) : 0.0f;
    return grid;
}

/// How unlike two glyphs are: the ink that differs, in cells, plus a penalty for a differently shaped box.
inline float distanceOf(const GlyphGrid& a, const GlyphGrid& b)
{
    float differing = 0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        differing += std::abs(a.cells[i] - b.cells[i]);
    return differing + std::abs(a.aspect - b.aspect) * 20.0f;
}

/// The coverage at which a rasterised pixel counts as ink: a figure drawn scaled and blended reads as ink only
/// where it is nearly white, so only the strokes' cores count.
constexpr unsigned char kInkCoverage = 200;

/// The digits 0–9 of the bundle's font at `pixelSize`.
inline std::vector<GlyphGrid> fontDigits(int pixelSize)
{
    std::vector<GlyphGrid> digits;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return digits;
    if (FT_New_Face(library, NX_BUNDLE_FONT, 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(digit), FT_LOAD_RENDER) != 0)
                break;
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            const int width = static_cast<int>(bitmap.width);
            const int height = static_cast<int>(bitmap.rows);
            std::vector<bool> ink(static_cast<size_t>(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ink[static_cast<size_t>(y) * width + x] = bitmap.buffer[y * bitmap.pitch + x] >= kInkCoverage;
            digits.push_back(gridOf(ink, width, height));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return digits;
}

/// How unlike a glyph may be to the digit it is read as: a fifth of the grid's cells.
constexpr float kMostUnlike = GlyphGrid::kColumns * GlyphGrid::kRows / 5.0f;

/// The figure the glyphs in the rectangle (left, top, right, bottom) show, left to right: columns without ink
/// part the glyphs, `isInk` tells a glyph's pixels. "?" stands for a glyph like no digit; empty when nothing is drawn.
inline std::string readDigits(const Screenshot& shot, const int (&rect)[4], bool (*isInk)(Rgb), int pixelSize)
{
    const std::vector<GlyphGrid> digits = fontDigits(pixelSize);
    if (digits.size() != 10)
        return "font missing";
    const int width = rect[2] - rect[0];
    const int height = rect[3] - rect[1];
    std::vector<bool> ink(static_cast<size_t>(width) * height);
    std::vector<bool> inkedColumn(width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool lit = isInk(shot.at(rect[0] + x, rect[1] + y));
            ink[static_cast<size_t>(y) * width + x] = lit;
            inkedColumn[x] = inkedColumn[x] || lit;
        }
    std::string figure;
    for (int x = 0; x < width;) {
        if (!inkedColumn[x]) {
            ++x;
            continue;
        }
        const int first = x;
        while (x < width && inkedColumn[x])
            ++x;
        std::vector<bool> glyph(static_cast<size_t>(x - first) * height);
        for (int y = 0; y < height; ++y)
            for (int column = first; column < x; ++column)
                glyph[static_cast<size_t>(y) * (x - first) + column - first] = ink[static_cast<size_t>(y) * width + column];
        const GlyphGrid seen = gridOf(glyph, x - first, height);
        int best = 0;
        for (int digit = 1; digit < 10; ++digit)
            if (distanceOf(seen, digits[digit]) < distanceOf(seen, digits[best]))
                best = digit;
        figure += distanceOf(seen, digits[best]) <= kMostUnlike ? char('0' + best) : '?';
    }
    return figure;
}
