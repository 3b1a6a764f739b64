/*
 * Holds a counted byte buffer and hands out copies of it, as raw bytes, Base64 text or an MD5
 * string. The initialisers that fill a buffer go through initWithLength, which replaces the old
 * one, and the copying getters end in getBytesInRange, where the bounds are checked. A fresh
 * object has no buffer until one of those initialisers runs.
 */
#include "nxkit/core/ZData.h"

#include "nxkit/core/Md5.h"
#include "nxkit/core/ZString.h"

#include <cstring>

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

ZData* newEmpty()
{
    return new ZData();
}

} // namespace

ZData* ZData::create()
{
    ZData* data = newEmpty();
    data->autorelease();
    return data;
}

ZData* ZData::alloc()
{
    return create();
}

ZData* ZData::createWithBytes(const void* bytes, int32_t length)
{
    ZData* data = newEmpty()->initWithBytes(bytes, length);
    data->autorelease();
    return data;
}

// A negative n counts as 0, and even then a buffer of padding is allocated. For n = 5 it takes 21
// bytes, of which 5 to 20 are zeroed.
ZData* ZData::initWithLength(int32_t n)
{
    init();
    delete[] bytes;
    length = n > 0 ? n : 0;
    bytes = new uint8_t[static_cast<size_t>(length) + kZeroPadding];
    std::memset(bytes + length, 0, kZeroPadding);
    return this;
}

ZData* ZData::initWithData(const ZData* other)
{
    initWithLength(other->length);
    other->getBytes(bytes);
    return this;
}

ZData* ZData::initWithBytes(const void* source, int32_t n)
{
    initWithLength(n);
    if (length > 0)
        std::memcpy(bytes, source, length);
    return this;
}

void ZData::dealloc()
{
    delete[] bytes;
    bytes = nullptr;
    length = 0;
    ZObject::dealloc();
}

bool ZData::isEqualToData(const ZData* other) const
{
    return other == this;
}

void ZData::getBytesInRange(void* destination, ZRange range) const
{
    // Subtracting keeps the test free of overflow, which location + length could hit. With 10
    // bytes held, {6, 5} fails because 6 > 5, and a length of 20 fails even at location 0 because
    // 0 > -10.
    if (range.length <= 0 || range.location < 0 || range.location > length - range.length)
        return;
    std::memcpy(destination, bytes + range.location, range.length);
}

// Asking for more than the data holds copies nothing rather than the part that exists.
void ZData::getBytesWithLength(void* destination, int32_t n) const
{
    getBytesInRange(destination, {0, n});
}

void ZData::getBytes(void* destination) const
{
    getBytesWithLength(destination, length);
}

ZString* ZData::base64EncodedString() const
{
    std::string out;
    out.reserve((static_cast<std::size_t>(length) + 2) / 3 * 4);
    for (int32_t i = 0; i < length; i += 3) {
        const int32_t n = length - i < 3 ? length - i : 3;
        // Missing bytes stay zero bits: the single byte 0x4D gives sextets 19 and 16, then two
        // fills, "TQ==".
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1)
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2)
            group |= bytes[i + 2];
        out.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        out.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        out.push_back(n > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        out.push_back(n > 2 ? kBase64Alphabet[group & 0x3F] : '=');
    }
    return ZString::createWithCString(out.data(), static_cast<int32_t>(out.size()));
}

ZString* ZData::md5HexString() const
{
    const std::string digest = md5HexDigest(bytes, static_cast<std::size_t>(length));
    return ZString::createWithCString(digest.c_str());
}
