#pragma once

// A texture that records its draws instead of calling GL, with a helper that
// gives it quads, and one that installs textures as the resources images find.

#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/Texture2D.h"

#include <map>
#include <utility>
#include <vector>

class DrawLogTexture : public Texture2D {
public:
    struct Draw {
        int32_t n;
        bool mask;
        float sourceX, sourceY, w, h, x, y;
    };

    /// Content size w × h at scale 1, no GL texture.
    static DrawLogTexture* make(int64_t resource, uint32_t w, uint32_t h)
    {
        auto* texture = new DrawLogTexture();
        texture->initWithPixels(nullptr, 0, w, h, false, false);
        texture->resource = resource;
        return texture;
    }

    /// Quad n at (x, y) in the atlas with its offset inside the untrimmed picture.
    void addQuad(int32_t n, Rect rect, Vector offset, uint8_t blendMode = 7)
    {
        reserveQuads(n + 1);
        setQuad(rect, false, blendMode, n, 1.0f);
        quadOffsets[n] = offset;
    }

    void drawAtPoint(bool mask, float x, float y) override
    {
        draws.push_back({-1, mask, 0, 0, contentWidth, contentHeight, x, y});
    }
    void drawQuadPart(int32_t n, bool mask, float sourceX, float sourceY, float w, float h, float x, float y) override
    {
        draws.push_back({n, mask, sourceX, sourceY, w, h, x, y});
    }

    void drawWithCoords(const Quad2D& texCoords, const Quad2D& positions, bool) override
    {
        coordDraws.push_back({texCoords, positions});
    }

    std::vector<Draw> draws;
    std::vector<std::pair<Quad2D, Quad2D>> coordDraws;
};

/// Installs the textures as loaded resources for its lifetime.
class InstalledResources {
public:
    explicit InstalledResources(std::map<int64_t, Texture2D*> textures)
        : textures(std::move(textures))
    {
        ImageResources::loadedTexture = [this](int64_t resource) { return find(resource); };
        ImageResources::texture = ImageResources::loadedTexture;
    }
    ~InstalledResources()
    {
        ImageResources::loadedTexture = nullptr;
        ImageResources::texture = nullptr;
        ImageResources::fileLayout = nullptr;
    }
    Texture2D* find(int64_t resource)
    {
        auto it = textures.find(resource);
        return it == textures.end() ? nullptr : it->second;
    }
    std::map<int64_t, Texture2D*> textures;
};
