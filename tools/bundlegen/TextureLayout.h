#pragma once

#include "SourceData.h"

/// The geometry of one texture file: where each quad sits in the image and on the canvas.
struct TextureLayout {
    int imageW = 0;
    int imageH = 0;
    /// -1 × -1 for a plain picture.
    int sourceW = -1;
    int sourceH = -1;
    std::vector<PixelRect> quads;
    /// Empty for a plain picture.
    std::vector<PixelRect> canvas;
    std::vector<std::string> labels;
};

/// Lays out a texture for set 0 (640x960) or 1 (1536x2048, twice the geometry); art may be null for a plain picture.
TextureLayout layoutTexture(const SourceData& data, const ResourceRow& row, const TextureRow& texture,
                            const ArtFile* art, int set);
