/*
 * Creates shared images from a size and a format; no pixel storage is allocated here.
 */
#include "nxkit/text/Image.h"

namespace NX3 {

std::shared_ptr<Image> Image::create(size_t width, size_t height, int8_t format)
{
    return std::make_shared<Image>(width, height, format);
}

Image::Image(size_t width, size_t height, int8_t format)
    : width(width)
    , height(height)
    , format(format)
{
}

} // namespace NX3
