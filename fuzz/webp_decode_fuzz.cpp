// Feeds arbitrary bytes to the texture's WebP decode over libwebp: a broken
// file leaves the texture without pixels, a good one gives pixels of the size
// the header promised, within the texture size cap.
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureLimits.h"
#include "nxkit/ui/TexturePixelFormat.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkWebp(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextureLimits::setMaxDimension(512);
    Texture2D* texture = new Texture2D();
    texture->decodeWebp(data, size);
    if (texture->pixels) {
        checkWebp(texture->width >= 1 && texture->width <= 512 && texture->height >= 1 && texture->height <= 512);
        checkWebp(texture->dataLength == texture->width * texture->height * bytesPerPixel(texture->pixelFormat));
    }
    texture->release();
    return 0;
}
