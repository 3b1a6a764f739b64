#pragma once

#include "SourceData.h"

#include <ft2build.h>
#include FT_FREETYPE_H

/// RGBA 8888 pixels, top row first.
struct RgbaImage {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> pixels;

    RgbaImage(int width, int height) : w(width), h(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}
    void fill(const PixelRect& r, uint32_t rgba);
    /// The ring inside the rectangle: outer diameter its shorter side, 0.3 of the radius wide.
    void fillRing(const PixelRect& r, uint32_t rgba);
    /// Blends a colour at one pixel with the given coverage; outside pixels are ignored.
    void blend(int x, int y, uint32_t rgb, uint8_t coverage);
    /// Lays a straight RGBA colour over the premultiplied pixel with the given coverage (0 to 1).
    void over(int x, int y, uint32_t rgba, float coverage);
    /// Copies the rectangle's outer rows and columns `by` pixels outwards, inside the image.
    void extrude(const PixelRect& r, int by);
};

/// A prerendered font image and its glyph quads.
struct FontAtlas {
    std::vector<PixelRect> quads;
    RgbaImage image{0, 0};
};

/// DejaVu Sans through FreeType, for layer labels and prerendered fonts.
class Raster {
public:
    ~Raster();
    bool open(const std::string& fontPath);
    /// Draws text from the rectangle's top-left, clipped to it.
    void drawText(RgbaImage& image, const PixelRect& clip, const std::string& text, int pixelSize, uint32_t rgb);
    /// Draws the characters as large as they fit, centred in the box, in straight RGBA over the pixels. With a
    /// `measure`, they take the size and the line that it would have, so that the texts of one set match.
    void drawGlyphs(RgbaImage& image, const PixelRect& box, const std::u32string& text, uint32_t rgba,
                    const std::u32string& measure = {});
    /// Glyphs of the font in character order, then its extra quads; set 1 doubles the size.
    FontAtlas renderFont(const FontRow& font, int set);

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
