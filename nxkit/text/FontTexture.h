#pragma once

#include <cstdint>

#include "nxkit/ui/Texture2D.h"

namespace NX2 {

/// A luminance texture showing an atlas page image in place: the pixels are the image's own,
/// which lives as long as the wrapper holding this texture.
class FontTexture : public Texture2D {
public:
    const char* className() const override { return "FontTexture"; }
    /// After a lost context: the same pixel memory, uploaded again.
    void reload() override;

    uint64_t pixelWidth = 0;
    uint64_t pixelHeight = 0;
    const uint8_t* pixelData = nullptr;
};

} // namespace NX2
