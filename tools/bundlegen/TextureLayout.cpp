#include "TextureLayout.h"

#include <algorithm>

namespace {

/// Quads bigger than this are packed first, on shelves of their own.
constexpr int kPackLimit = 256;
constexpr int kAtlasWidth = 512;
/// Free pixels between quads: a scaled, filtered draw samples one texel past a quad's edge, which the writer fills
/// with the quad's own edge instead of its neighbour's.
constexpr int kGutter = 2;

uint32_t nameHash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

bool isPvrtc(const ResourceRow& row)
{
    return row.file.size() > 6 && row.file.compare(row.file.size() - 6, 6, ".pvrtc") == 0;
}

/// Where each layer sits on the 640x960-set canvas.
std::vector<PixelRect> canvasRects(const SourceData& data, const TextureRow& texture, const ArtFile& art)
{
    std::vector<PixelRect> rects;
    int cursorX = 0, cursorY = 0, rowH = 0;
    for (size_t i = 0; i < art.layers.size(); ++i) {
        const std::string& layer = art.layers[i];
        auto fixed = data.geometry.find(art.psd + "/" + layer);
        if (fixed != data.geometry.end()) {
            rects.push_back(fixed->second);
            continue;
        }
        if (layer == "_screen" || art.layers.size() == 1) {
            rects.push_back({0, 0, texture.canvasW, texture.canvasH});
            continue;
        }
        uint32_t h = nameHash(layer);
        int w = 32 + static_cast<int>(h % 5) * 16;
        int ht = 20 + static_cast<int>((h >> 8) % 4) * 12;
        if (cursorX + w > texture.canvasW) {
            cursorX = 0;
            cursorY += rowH;
            rowH = 0;
        }
        if (cursorY + ht > texture.canvasH)
            cursorY = 0;
        rects.push_back({cursorX, cursorY, w, ht});
        cursorX += w;
        rowH = std::max(rowH, ht);
    }
    return rects;
}

bool isBig(const PixelRect& c)
{
    return c.w > kPackLimit || c.h > kPackLimit;
}

/// Shelf packing, the big quads first, so no quad shows inside another.
/// The image is only as wide as its quads: a lone fill picture must be the whole
/// texture, since GL repeats whole textures, never a region of one.
void packAtlas(TextureLayout& layout)
{
    int width = kAtlasWidth;
    for (const PixelRect& c : layout.canvas)
        width = std::max(width, c.w);
    layout.quads.resize(layout.canvas.size());
    int x = 0, y = 0, rowH = 0;
    for (bool big : {true, false})
        for (size_t i = 0; i < layout.canvas.size(); ++i) {
            const PixelRect& c = layout.canvas[i];
            if (isBig(c) != big)
                continue;
            const int w = layout.isTurned(i) ? c.h : c.w;
            const int h = layout.isTurned(i) ? c.w : c.h;
            if (x + w > width) {
                x = 0;
                y += rowH + kGutter;
                rowH = 0;
            }
            layout.quads[i] = {x, y, c.w, c.h};
            x += w + kGutter;
            rowH = std::max(rowH, h);
        }
    layout.imageW = layout.quads.empty() ? width : 0;
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const PixelRect f = layout.footprint(i);
        layout.imageW = std::max(layout.imageW, f.x + f.w);
    }
    layout.imageH = y + rowH;
}

void scale(PixelRect& r, int k)
{
    r = {r.x * k, r.y * k, r.w * k, r.h * k};
}

}  // namespace

TextureLayout layoutTexture(const SourceData& data, const ResourceRow& row, const TextureRow& texture,
                            const ArtFile* art, int set)
{
    TextureLayout layout;
    if (!art) {
        layout.imageW = texture.plainW[set];
        layout.imageH = texture.plainH[set];
        layout.quads.push_back({0, 0, layout.imageW, layout.imageH});
        layout.labels.push_back(row.symbol);
        return layout;
    }
    layout.labels = art->layers;
    if (set == 1 && isPvrtc(row)) {
        // the large background set is cut at the full 1536x2048 screen
        layout.imageW = layout.sourceW = 1536;
        layout.imageH = layout.sourceH = 2048;
        layout.quads.push_back({0, 0, 1536, 2048});
        layout.canvas.push_back({0, 0, 1536, 2048});
        return layout;
    }
    layout.canvas = canvasRects(data, texture, *art);
    layout.turned.assign(layout.canvas.size(), false);
    for (int i : texture.rotated) {
        if (i >= 0 && static_cast<size_t>(i) < layout.turned.size())
            layout.turned[i] = true;
    }
    packAtlas(layout);
    layout.sourceW = texture.canvasW;
    layout.sourceH = texture.canvasH;
    if (set == 1) {
        for (PixelRect& r : layout.quads)
            scale(r, 2);
        for (PixelRect& r : layout.canvas)
            scale(r, 2);
        layout.imageW *= 2;
        layout.imageH *= 2;
        layout.sourceW *= 2;
        layout.sourceH *= 2;
    }
    return layout;
}
