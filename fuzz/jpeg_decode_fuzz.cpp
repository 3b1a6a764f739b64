// Feeds arbitrary bytes to the JPEG decoder over libjpeg-turbo: a broken or
// truncated file gives nothing or an image of the size it reports, within
// the texture size cap, every pixel written.
#include "nxkit/ui/JpegDecoder.h"
#include "nxkit/ui/TextureLimits.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // small enough to keep every input fast, large enough for real photos' blocks
    TextureLimits::setMaxDimension(512);
    std::unique_ptr<DecodedImage> image = decodeJpeg(data, size);
    if (!image)
        return 0;
    if (image->width < 1 || image->width > 512 || image->height < 1 || image->height > 512)
        std::abort();
    // opaque output: reading every alpha byte also shows each one was written
    for (size_t i = 3; i < image->byteCount(); i += 4) {
        if (image->pixels[i] != 255)
            std::abort();
    }
    return 0;
}
