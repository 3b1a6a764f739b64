#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/core/ZRange.h"

#include <cstdint>

class ZString;

/// A byte buffer.
class ZData : public ZObject {
public:
    /// Zero bytes that follow every buffer, not counted in its length: a text reader may take the bytes as a
    /// terminated string, and one that looks a few bytes past a cut multibyte sequence still reads zeros.
    static constexpr int32_t kZeroPadding = 16;

    /// Autoreleased empty data.
    static ZData* create();
    /// Autoreleased empty data (same as create).
    static ZData* alloc();
    /// Autoreleased copy of the bytes.
    static ZData* createWithBytes(const void* bytes, int32_t length);

    ZData* init() override { return this; }
    /// n bytes, not cleared (the padding after them is).
    ZData* initWithLength(int32_t n);
    ZData* initWithData(const ZData* other);
    ZData* initWithBytes(const void* bytes, int32_t n);
    void dealloc() override;
    const char* className() const override { return "ZData"; }

    /// Identity: true only for the same object.
    bool isEqualToData(const ZData* other) const;
    /// Copies the range; nothing when it is empty or not inside the data.
    void getBytesInRange(void* destination, ZRange range) const;
    void getBytesWithLength(void* destination, int32_t n) const;
    void getBytes(void* destination) const;
    /// Autoreleased standard Base64 ("=" fill, no line breaks).
    ZString* base64EncodedString() const;
    /// Autoreleased 32 lower-case hex digits of the MD5 of the bytes.
    ZString* md5HexString() const;

    uint8_t* bytes = nullptr;
    int32_t length = 0;
};
