// Feeds arbitrary bytes to the own PNG decoder and its inflater: whatever
// comes in, the decoder must stay inside its buffers and give either nothing
// or an image of the size it reports, within the texture size cap.
#include "nxkit/ui/PngDecoder.h"
#include "nxkit/ui/TextureLimits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // small enough to keep every input fast, large enough for real atlases' rows
    TextureLimits::setMaxDimension(512);
    auto inflater = std::make_unique<Inflater>();
    std::unique_ptr<DecodedImage> image = decodePng(*inflater, data, size);
    std::fflush(stdout);
    if (!image)
        return 0;
    check(image->width >= 1 && image->width <= 512);
    check(image->height >= 1 && image->height <= 512);
    // every output byte was written: reading them all must be defined
    uint32_t sum = 0;
    for (size_t i = 0; i < image->byteCount(); ++i)
        sum += image->pixels[i];
    check(sum <= image->byteCount() * 255u);
    return 0;
}
