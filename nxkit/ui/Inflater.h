#pragma once

#include <cstddef>
#include <cstdint>

/// A canonical Huffman code of DEFLATE: a direct table for short codes and a
/// walk by code length for the longer ones.
struct HuffmanTable {
    static constexpr int kFastBits = 10;
    static constexpr int kMaxSymbols = 288;

    /// (length << 9) | symbol, indexed by the next kFastBits input bits; 0 when
    /// the code is longer.
    uint16_t fast[1 << kFastBits]{};
    uint16_t firstCode[17]{};
    uint16_t firstSymbol[17]{};
    /// Codes of each length end below this, left-aligned to 16 bits.
    uint32_t maxCode[18]{};
    uint8_t lengths[kMaxSymbols]{};
    uint16_t values[kMaxSymbols]{};
};

/// State of the own DEFLATE decoder (RFC 1951 inside a zlib stream, RFC
/// 1950). Made once per decode. Reads never pass the end of the source and a
/// back-reference never reaches before the destination's start: each of these
/// fails the stream. Writes never pass the destination's capacity: a literal,
/// stored block or match crossing it writes what fits, so the destination is
/// full, and the stream stops there as failed.
struct Inflater {
    Inflater();

    HuffmanTable fixedLiterals;
    HuffmanTable fixedDistances;
    HuffmanTable literals;
    HuffmanTable distances;

    // bit reader: least significant bit first
    const uint8_t* cursor = nullptr;
    const uint8_t* end = nullptr;
    uint64_t bitBuffer = 0;
    int32_t bitCount = 0;
    /// Zero bytes fed past the end of the source; reading into them is a failure.
    int32_t paddingBytes = 0;

    uint8_t* output = nullptr;
    size_t capacity = 0;
    size_t written = 0;
    /// Set when the stream was broken or did not fit.
    bool failed = false;
};

/// Inflates a zlib stream into destination; the two header bytes and the
/// Adler-32 trailer are not checked. Returns the number of bytes written;
/// `inflater.failed` tells whether the stream ended properly.
size_t inflateZlib(Inflater& inflater, uint8_t* destination, size_t capacity, const uint8_t* source, size_t sourceLength);
