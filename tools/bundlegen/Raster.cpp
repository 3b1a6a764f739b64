/*
 * Fills, blends and edge-pads an RGBA byte buffer, and rasterises FreeType glyphs into it as
 * labels, fitted pictograms and font atlases. The text methods share one face, whose pixel size
 * and glyph slot are mutable state: each method sets its own size first, and each character load
 * overwrites the glyph before it. They use the face unchecked, so `open` must have succeeded
 * beforehand. Colour layouts differ: `fill` and `over` take alpha in the lowest byte, while
 * `blend` takes three colour bytes and a separate coverage.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include FT_OUTLINE_H

void RgbaImage::fill(const PixelRect& r, uint32_t rgba)
{
    // Clamping both ends lets the rectangle hang over the image: x = -3 with w = 5 paints columns
    // 0 and 1 only. Pixels are replaced, alpha included, not blended.
    for (int y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = rgba >> 24;
            p[1] = rgba >> 16;
            p[2] = rgba >> 8;
            p[3] = rgba;
        }
}

void RgbaImage::extrude(const PixelRect& r, int by)
{
    // An empty rectangle has no edge to copy, and would hand `std::clamp` an upper bound below its
    // lower one, which is undefined.
    if (r.w <= 0 || r.h <= 0)
        return;
    // Only the destination is bounds-checked; the source is read as it comes, so the rectangle
    // itself must lie inside the image.
    auto copy = [this](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= w || toY >= h)
            return;
        const uint8_t* from = &pixels[(static_cast<size_t>(fromY) * w + fromX) * 4];
        std::copy(from, from + 4, &pixels[(static_cast<size_t>(toY) * w + toX) * 4]);
    };
    // Clamping picks the nearest pixel of the rectangle, so corners spread diagonally: for {10,
    // 10, 4, 4}, pixel (8, 9) takes its value from (10, 10).
    auto edge = [&](int x, int y) { copy(std::clamp(x, r.x, r.x + r.w - 1), std::clamp(y, r.y, r.y + r.h - 1), x, y); };
    for (int d = 1; d <= by; ++d) {
        for (int x = r.x - d; x < r.x + r.w + d; ++x) {
            edge(x, r.y - d);
            edge(x, r.y + r.h - 1 + d);
        }
        // The two rows above already covered this ring's corners, so the columns leave them out.
        for (int y = r.y - d + 1; y < r.y + r.h + d - 1; ++y) {
            edge(r.x - d, y);
            edge(r.x + r.w - 1 + d, y);
        }
    }
}

void RgbaImage::fillRing(const PixelRect& r, uint32_t rgba)
{
    const float outer = std::min(r.w, r.h) / 2.0f;
    const float inner = outer * 0.7f;
    const float cx = r.x + r.w / 2.0f;
    const float cy = r.y + r.h / 2.0f;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            // Distances run from pixel centres; without the half, a ring 10 wide would span -5 to
            // 4 instead of -4.5 to 4.5 and sit lopsided.
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance >= inner && distance <= outer)
                fill({x, y, 1, 1}, rgba);
        }
}

void RgbaImage::blend(int x, int y, uint32_t rgb, uint8_t coverage)
{
    if (x < 0 || y < 0 || x >= w || y >= h || coverage == 0)
        return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    const uint8_t src[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>((src[c] * coverage + p[c] * (255 - coverage)) / 255);
    // Alpha only grows, so text on an opaque label keeps it opaque, and a cleared pixel takes the
    // coverage as its alpha.
    p[3] = std::max(p[3], coverage);
}

void RgbaImage::over(int x, int y, uint32_t rgba, float coverage)
{
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0.0f)
        return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    // Colour alpha and coverage merge into one rounded weight: alpha 128 at coverage 0.5 gives 64.
    const uint32_t a = static_cast<uint32_t>((rgba & 0xFF) * std::min(coverage, 1.0f) + 0.5f);
    if (a == 255) {
        p[0] = rgba >> 24;
        p[1] = rgba >> 16;
        p[2] = rgba >> 8;
        p[3] = 255;
        return;
    }
    // Multiplying by the weight premultiplies the source; 127 makes the division round to nearest.
    // White at weight 64 over opaque black gives 64 per colour channel, and alpha stays 255.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>((((rgba >> (24 - 8 * c)) & 0xFF) * a + p[c] * (255 - a) + 127) / 255);
    p[3] = static_cast<uint8_t>((255 * a + p[3] * (255 - a) + 127) / 255);
}

Raster::~Raster()
{
    // The face goes first, because closing the library also destroys the faces it still owns.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

bool Raster::open(const std::string& fontPath)
{
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "bundlegen: cannot open font %s\n", fontPath.c_str());
        return false;
    }
    return true;
}

void Raster::drawText(RgbaImage& image, const PixelRect& clip, const std::string& text, int pixelSize, uint32_t rgb)
{
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    int penX = clip.x + 2;
    // FreeType metrics are in 1/64 pixel, hence the shift by 6.
    int baseline = clip.y + static_cast<int>(face->size->metrics.ascender >> 6);
    // Each byte is its own character code; unsigned keeps bytes above 127 from becoming negative.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = penX + face->glyph->bitmap_left + static_cast<int>(col);
                int y = baseline - face->glyph->bitmap_top + static_cast<int>(row);
                if (x < clip.x + clip.w && y < clip.y + clip.h && x >= clip.x && y >= clip.y)
                    image.blend(x, y, rgb, bm.buffer[row * bm.pitch + col]);
            }
        penX += static_cast<int>(face->glyph->advance.x >> 6);
        if (penX >= clip.x + clip.w)
            break;
    }
}

void Raster::drawGlyphs(RgbaImage& image, const PixelRect& box, const std::u32string& text, uint32_t rgba,
                        const std::u32string& measure)
{
    // measure at a trial size, then scale so that the ink fills the box's longer fitting side
    auto ink = [&](const std::u32string& chars, int size, int& left, int& top, int& right, int& bottom) {
        FT_Set_Pixel_Sizes(face, 0, size);
        // Inverted bounds let the first glyph set them; text without ink fails the final test.
        left = top = 1 << 20;
        right = bottom = -(1 << 20);
        int pen = 0;
        for (char32_t c : chars) {
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0)
                continue;
            FT_BBox bounds;
            // The box is in 1/64 pixel with y upwards. Minima round down and maxima up, so xMin 70
            // and xMax 130 become 1 and 3; y is negated to match image rows.
            FT_Outline_Get_CBox(&face->glyph->outline, &bounds);
            left = std::min(left, pen + static_cast<int>(bounds.xMin >> 6));
            right = std::max(right, pen + static_cast<int>((bounds.xMax + 63) >> 6));
            top = std::min(top, -static_cast<int>((bounds.yMax + 63) >> 6));
            bottom = std::max(bottom, -static_cast<int>(bounds.yMin >> 6));
            pen += static_cast<int>(face->glyph->advance.x >> 6);
        }
        return right > left && bottom > top;
    };
    const std::u32string& sizing = measure.empty() ? text : measure;
    int left = 0, top = 0, right = 0, bottom = 0;
    const int trial = 100;
    if (text.empty() || box.w <= 0 || box.h <= 0 || !ink(sizing, trial, left, top, right, bottom))
        return;
    // The tighter side decides: ink 75 by 80 at the trial size in a 60 by 40 box gives min(0.8,
    // 0.5), so size 50.
    const float fit = std::min(static_cast<float>(box.w) / (right - left), static_cast<float>(box.h) / (bottom - top));
    const int size = std::max(1, static_cast<int>(trial * fit));
    // Measured again, since hinting and rounding keep ink from scaling exactly.
    ink(sizing, size, left, top, right, bottom);
    // The baseline must be taken before the next call overwrites the bounds with those of `text`,
    // which serve only for horizontal centring.
    const int baseline = box.y + (box.h - (bottom - top)) / 2 - top;
    if (!ink(text, size, left, top, right, bottom))
        return;
    int pen = box.x + (box.w - (right - left)) / 2 - left;
    for (char32_t c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = pen + face->glyph->bitmap_left + static_cast<int>(col);
                const int y = baseline - face->glyph->bitmap_top + static_cast<int>(row);
                const uint8_t coverage = bm.buffer[row * bm.pitch + col];
                if (coverage && x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h)
                    image.over(x, y, rgba, coverage / 255.0f);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

FontAtlas Raster::renderFont(const FontRow& font, int set)
{
    const int size = font.pixelSize * (set == 1 ? 2 : 1);
    const int width = 512 * (set == 1 ? 2 : 1);
    FT_Set_Pixel_Sizes(face, 0, size);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineH = ascent - static_cast<int>(face->size->metrics.descender >> 6);
    std::vector<int> advances;
    std::u32string chars = font.characters;
    // Extra quads are filled with question marks, keeping `chars` and the quads index for index.
    for (int i = 0; i < font.extraQuads; ++i)
        chars.push_back(U'?');
    for (char32_t c : chars) {
        FT_Load_Char(face, c, FT_LOAD_DEFAULT);
        advances.push_back(std::max(1, static_cast<int>((face->glyph->advance.x + 63) >> 6)));
    }
    // an empty gap around every cell: text drawn scaled or between pixels samples a neighbour's edge otherwise,
    // and a glyph showed a sliver of the one before it
    const int gutter = set == 1 ? 4 : 2;
    FontAtlas atlas;
    int x = 0, y = 0;
    for (int adv : advances) {
        // Only the cell must fit, not its gutter: at width 512, cells 20 wide with gutter 2 go 23
        // to a row.
        if (x + adv > width) {
            x = 0;
            y += lineH + gutter;
        }
        atlas.quads.push_back({x, y, adv, lineH});
        x += adv + gutter;
    }
    atlas.image = RgbaImage(width, y + lineH);
    for (size_t i = 0; i < chars.size(); ++i) {
        // A glyph that fails to load leaves its quad blank, so later indices don't shift.
        if (FT_Load_Char(face, chars[i], FT_LOAD_RENDER) != 0)
            continue;
        const PixelRect& q = atlas.quads[i];
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = q.x + face->glyph->bitmap_left + static_cast<int>(col);
                int py = q.y + ascent - face->glyph->bitmap_top + static_cast<int>(row);
                // Ink reaching past the advance is cut, so it can't enter the gutter or a
                // neighbour.
                if (px >= q.x && px < q.x + q.w && py >= q.y && py < q.y + q.h)
                    atlas.image.blend(px, py, 0xFFFFFF, bm.buffer[row * bm.pitch + col]);
            }
    }
    return atlas;
}
