/*
 * Deflates a block of bytes and inflates it again on demand. The unpacked length is kept beside
 * the packed bytes because the zlib stream does not carry it; unpack needs it to size the output
 * and to check the result.
 */
#include "nxkit/core/PackedBytes.h"

#include "nxkit/core/ZData.h"

#include <zlib.h>

PackedBytes* PackedBytes::createWithData(const ZData* data)
{
    if (!data || data->length < 0)
        return nullptr;
    // Worst-case size, so the output fits; compress2 then lowers size to the bytes written, and
    // the copy below keeps just those.
    uLongf size = compressBound(static_cast<uLong>(data->length));
    std::vector<uint8_t> buffer(size);
    // the fastest level: the bytes are packed on the loader's time and most are never read again
    if (compress2(buffer.data(), &size, data->bytes, static_cast<uLong>(data->length), Z_BEST_SPEED) != Z_OK)
        return nullptr;
    auto* bytes = new PackedBytes();
    bytes->init();
    bytes->packed.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    bytes->unpackedLength = data->length;
    bytes->autorelease();
    return bytes;
}

ZData* PackedBytes::unpack() const
{
    ZData* data = (new ZData())->initWithLength(unpackedLength);
    data->autorelease();
    uLongf size = static_cast<uLongf>(unpackedLength);
    const int result = uncompress(data->bytes, &size, packed.data(), static_cast<uLong>(packed.size()));
    return result == Z_OK && size == static_cast<uLongf>(unpackedLength) ? data : nullptr;
}
