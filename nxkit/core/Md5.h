#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Incremental MD5 state (RFC 1321).
struct Md5Context {
    uint32_t total = 0;    ///< bytes processed, modulo 2^32
    uint32_t carry = 0;    ///< bumped each time total wraps: the high word of the byte count
    uint32_t state[4]{}; ///< chaining words A, B, C, D
    uint8_t buffer[64]{}; ///< start of an incomplete block
};

void md5Init(Md5Context* context);
void md5Update(Md5Context* context, const uint8_t* bytes, size_t length);
/// Pads, appends the bit length and writes A, B, C, D little-endian.
void md5Final(Md5Context* context, uint8_t digest[16]);
/// The compression function over one 64-byte block.
void md5Transform(Md5Context* context, const uint8_t block[64]);

/// Finishes as md5Final does and gives the digest as 32 lower-case hexadecimal digits.
std::string md5HexFinal(Md5Context* context);

/// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string md5HexDigest(const uint8_t* bytes, size_t length);
