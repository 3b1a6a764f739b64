#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void RgbaImage::fill(const PixelRect& r, uint32_t rgba)
{
    for (int y = std::max(0, r.y); y < std::min(h, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(w, r.x + r.w); ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = rgba >> 24;
            p[1] = rgba >> 16;
            p[2] = rgba >> 8;
            p[3] = rgba;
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
    p[3] = std::max(p[3], coverage);
}

Raster::~Raster()
{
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
    int baseline = clip.y + static_cast<int>(face->size->metrics.ascender >> 6);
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

FontAtlas Raster::renderFont(const FontRow& font, int set)
{
    const int size = font.pixelSize * (set == 1 ? 2 : 1);
    const int width = 512 * (set == 1 ? 2 : 1);
    FT_Set_Pixel_Sizes(face, 0, size);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineH = ascent - static_cast<int>(face->size->metrics.descender >> 6);
    std::vector<int> advances;
    std::u32string chars = font.characters;
    for (int i = 0; i < font.extraQuads; ++i)
        chars.push_back(U'?');
    for (char32_t c : chars) {
        FT_Load_Char(face, c, FT_LOAD_DEFAULT);
        advances.push_back(std::max(1, static_cast<int>((face->glyph->advance.x + 63) >> 6)));
    }
    FontAtlas atlas;
    int x = 0, y = 0;
    for (int adv : advances) {
        if (x + adv > width) {
            x = 0;
            y += lineH;
        }
        atlas.quads.push_back({x, y, adv, lineH});
        x += adv;
    }
    atlas.image = RgbaImage(width, y + lineH);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (FT_Load_Char(face, chars[i], FT_LOAD_RENDER) != 0)
            continue;
        const PixelRect& q = atlas.quads[i];
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int px = q.x + face->glyph->bitmap_left + static_cast<int>(col);
                int py = q.y + ascent - face->glyph->bitmap_top + static_cast<int>(row);
                if (px >= q.x && px < q.x + q.w && py >= q.y && py < q.y + q.h)
                    atlas.image.blend(px, py, 0xFFFFFF, bm.buffer[row * bm.pitch + col]);
            }
    }
    return atlas;
}
