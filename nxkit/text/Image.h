#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "nxkit/text/IImage.h"

namespace NX3 {

/// Plain CPU image in which fonts deliver glyph bitmaps; rows are not padded.
class Image : public IImage {
public:
    /// An image with an empty pixel vector: the creator sizes `pixels` and fills it.
    static std::shared_ptr<Image> create(size_t width, size_t height, int8_t format);

    Image(size_t width, size_t height, int8_t format);

    size_t getWidth() const override { return width; }
    size_t getHeight() const override { return height; }
    int8_t getFormat() const override { return format; }
    int8_t getAlignment() const override { return alignment; }
    uint8_t* getData() override { return pixels.data(); }
    size_t getDataSize() const override { return pixels.size(); }
    bool getUserFlag() const override { return userFlag; }
    void setUserFlag(bool value) override { userFlag = value; }

    /// Rows top to bottom, width * bytes per pixel each.
    std::vector<uint8_t> pixels;

private:
    uint64_t width = 0;
    uint64_t height = 0;
    int8_t format = 0;
    int8_t alignment = 1;
    bool userFlag = false;
};

} // namespace NX3
