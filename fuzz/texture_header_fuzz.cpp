// Feeds arbitrary bytes to the texture container readers (raw pixel files,
// PVR, DDS) and to the texture decodes behind them, which must copy only what
// the bytes hold and never take more than the header promised.
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/ImageKind.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureHeaders.h"
#include "nxkit/ui/TextureLimits.h"
#include "nxkit/ui/TexturePixelFormat.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkHeaders(const uint8_t* data, size_t size)
{
    RawPixelHeader raw;
    if (readRawPixelHeader(data, size, raw))
        check(raw.uncompressedSize == uint64_t{raw.width} * raw.height * bytesPerPixel(raw.pixelFormat));
    PvrHeader pvr;
    if (readPvrHeader(data, size, pvr))
        check(pvr.headerSize <= size && pvr.payloadSize <= size - pvr.headerSize);
    DdsHeader dds;
    if (readDdsHeader(data, size, dds))
        check(dds.payloadOffset <= size && dds.linearSize <= size - dds.payloadOffset);
}

void decodeTexture(const uint8_t* data, size_t size)
{
    Texture2D* texture = new Texture2D();
    switch (classifyImageData(data, size)) {
    case ImageKind::RAW_ZLIB:
        // no continuation files exist under this path
        texture->decodeRawZlib("/nonexistent/fuzz-texture", data, size);
        break;
    case ImageKind::RAW_ZSTD:
        texture->decodeRawZstd(data, size);
        break;
    case ImageKind::PVR:
        texture->decodePvr(data, size);
        break;
    case ImageKind::DDS:
        texture->decodeDds(data, size);
        break;
    default:
        break;
    }
    if (texture->pixels && !isCompressedFormat(texture->pixelFormat))
        check(texture->dataLength == texture->width * texture->height * bytesPerPixel(texture->pixelFormat));
    texture->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextureLimits::setMaxDimension(1024);
    checkHeaders(data, size);
    decodeTexture(data, size);
    return 0;
}
