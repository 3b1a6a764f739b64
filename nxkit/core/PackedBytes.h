#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <vector>

class ZData;

/// Bytes kept deflated while nothing reads them: a file read ahead of its use holds about its packed size
/// (markup and serialized element trees pack about eight times).
class PackedBytes : public ZObject {
public:
    /// Autoreleased; null when the data is null or cannot be packed.
    static PackedBytes* createWithData(const ZData* data);
    const char* className() const override { return "PackedBytes"; }

    /// Autoreleased copy of the bytes packed; null when they do not unpack to their length.
    ZData* unpack() const;
    /// Of the bytes unpacked.
    int32_t length() const { return unpackedLength; }
    /// What the bytes take packed.
    size_t packedSize() const { return packed.size(); }

private:
    std::vector<uint8_t> packed;
    int32_t unpackedLength = 0;
};
