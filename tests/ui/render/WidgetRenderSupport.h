#pragma once

// Solid rectangles and a small atlas for the widget render tests.

#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/Texture2D.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"

#include <vector>

inline RectangleElement* solid(float width, float height, RGBAColor rgba)
{
    RectangleElement* r = RectangleElement::create();
    r->filled = 1;
    r->rectColor = rgba;
    r->setSize(width, height);
    return r;
}

/// A 16 × 16 opaque white atlas cut into the given quads, as resource `resource`.
inline TexturePtr makeWhiteAtlas(int64_t resource, const std::vector<Rect>& quads)
{
    TestPng png;
    png.width = 16;
    png.height = 16;
    png.samples.assign(16 * 16 * 4, 255);
    const std::vector<uint8_t> bytes = encodeTestPng(png);
    TexturePtr texture = newTexture();
    texture->initWithData(bytes.data(), bytes.size(), false, PIXEL_FORMAT_RGBA8888);
    texture->resource = resource;
    texture->reserveQuads(static_cast<int32_t>(quads.size()));
    for (size_t n = 0; n < quads.size(); ++n)
        texture->setQuad(quads[n], false, 7, static_cast<int32_t>(n), 1.0f);
    return texture;
}
