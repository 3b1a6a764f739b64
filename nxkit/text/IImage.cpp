/*
 * Gives the pixel size for image format codes, 0 for unknown ones.
 */
#include "nxkit/text/IImage.h"

namespace NX3 {

size_t bytesPerPixel(int8_t format)
{
    if (format < 0 || format > 3) {
        return 0;
    }
    return static_cast<size_t>(format) + 1;
}

} // namespace NX3
