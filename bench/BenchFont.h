/*
 * Reads the whole font file into memory, builds a FreeType font from those bytes with the caller's
 * texture manager, and returns it wrapped as a font resource.
 */
#pragma once

// The text benchmarks' font: DejaVu Sans (fonts-dejavu-core) at 24 pixels, as a screen's text draws it.

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/NX2FontResource.h"

inline std::shared_ptr<NX3::IFontResource> benchFont(const std::shared_ptr<NX3::IFontTextureManager>& manager)
{
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // An unopened file gives an empty vector here, not an error. With parentheses, this would
    // declare a function.
    const std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    NX3::FreeTypeFontDescription description;
    description.size = 24.0f;
    auto stream = std::make_shared<NX3::MemoryInputStream>(bytes.data(), bytes.size());
    return std::make_shared<NX2FontResource>(std::make_shared<NX3::FreeTypeFont>(manager, stream, description, 0.5f));
}
