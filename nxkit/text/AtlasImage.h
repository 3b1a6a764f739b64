#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "nxkit/text/AtlasPacking.h"
#include "nxkit/text/IImage.h"

namespace NX3 {

/// One atlas page: a zeroed CPU image whose rows are padded to the alignment.
class AtlasImage : public IImage {
public:
    AtlasImage(size_t width, size_t height, int8_t format, int8_t alignment);

    size_t getWidth() const override { return width; }
    size_t getHeight() const override { return height; }
    int8_t getFormat() const override { return format; }
    int8_t getAlignment() const override { return alignment; }
    uint8_t* getData() override { return pixels.data(); }
    size_t getDataSize() const override { return pixels.size(); }
    bool getUserFlag() const override { return userFlag; }
    void setUserFlag(bool value) override { userFlag = value; }

    /// Copies the source in at the placement, rotated; copies nothing when the format differs
    /// or the rotated source does not fit.
    void blit(const std::shared_ptr<IImage>& source, const AtlasPlacement& placement);

private:
    void copyPixel(const uint8_t* from, size_t x, size_t y);

    std::vector<uint8_t> pixels;
    size_t width = 0;
    size_t height = 0;
    size_t stride = 0; ///< row length in pixels
    int8_t format = 0;
    int8_t alignment = 1;
    size_t bytesPerPixel = 0;
    bool userFlag = false;
};

} // namespace NX3
