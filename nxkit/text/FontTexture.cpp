/*
 * Uploads the borrowed page pixels again, or does nothing before they are set.
 */
#include "nxkit/text/FontTexture.h"

namespace NX2 {

void FontTexture::reload()
{
    if (!pixelData) {
        return;
    }
    setPixels(pixelData, static_cast<uint32_t>(pixelWidth), static_cast<uint32_t>(pixelHeight), false, false);
    bind(true);
}

} // namespace NX2
