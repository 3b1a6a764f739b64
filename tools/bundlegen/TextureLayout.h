#pragma once

#include "SourceData.h"

/// The geometry of one texture file: where each quad sits in the image and on the canvas.
struct TextureLayout {
    int imageW = 0;
    int imageH = 0;
    /// -1 × -1 for a plain picture.
    int sourceW = -1;
    int sourceH = -1;
    /// Each quad's upright size at its place in the image; a turned quad fills h × w pixels there.
    std::vector<PixelRect> quads;
    /// Per quad: stored turned by a quarter turn (its pixels transposed), as the texture reads such quads.
    std::vector<bool> turned;
    /// Empty for a plain picture.
    std::vector<PixelRect> canvas;
    std::vector<std::string> labels;

    bool isTurned(size_t i) const { return i < turned.size() && turned[i]; }
    /// The pixels quad i fills in the image: a turned one lies on its side.
    PixelRect footprint(size_t i) const
    {
        const PixelRect& q = quads[i];
        return isTurned(i) ? PixelRect{q.x, q.y, q.h, q.w} : q;
    }
};

/// Lays out a texture for set 0 (640x960) or 1 (1536x2048, twice the geometry); art may be null for a plain picture.
TextureLayout layoutTexture(const SourceData& data, const ResourceRow& row, const TextureRow& texture,
                            const ArtFile* art, int set);
