/*
 * Computes MD5 incrementally: md5Init loads the chaining words, md5Update feeds whole 64-byte
 * blocks to md5Transform and keeps the rest in the context, and md5Final pads through md5Update
 * and writes the state out. The byte count does double duty, since its remainder modulo 64 is also
 * the fill level of the buffer. md5Init must come first, because a fresh context has zero chaining
 * words, and again before a context is reused, because finishing leaves the padded state behind.
 */
#include "nxkit/core/Md5.h"

#include <cstring>

namespace {

// Per-round shift amounts and sine-derived constants of RFC 1321.
constexpr uint32_t kShifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// bits must lie in 1..31, as the entries of kShifts do; 0 would shift a 32-bit value right by 32,
// which is undefined.
uint32_t rotateLeft(uint32_t value, uint32_t bits)
{
    return (value << bits) | (value >> (32 - bits));
}

// Assembled byte by byte, so neither the host's byte order nor the alignment of the input matters.
uint32_t loadLittleEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

void storeLittleEndian(uint32_t value, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void addToCount(Md5Context* context, size_t length)
{
    // Joined into 64 bits so that the carry out of the low word is kept: total 0xFFFFFFF0 plus 32
    // gives total 0x10 and a carry one higher.
    const uint64_t count = (uint64_t(context->carry) << 32 | context->total) + length;
    context->total = static_cast<uint32_t>(count);
    context->carry = static_cast<uint32_t>(count >> 32);
}

} // namespace

void md5Init(Md5Context* context)
{
    context->total = 0;
    context->carry = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

void md5Transform(Md5Context* context, const uint8_t block[64])
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = loadLittleEndian(block + 4 * i);

    uint32_t a = context->state[0];
    uint32_t b = context->state[1];
    uint32_t c = context->state[2];
    uint32_t d = context->state[3];
    // The four words swap roles after each step. mixed is computed by the caller from the old
    // words, and b must be copied to c before it changes.
    const auto step = [&](uint32_t mixed, int i, int index) {
        const uint32_t rotated = rotateLeft(a + mixed + kSines[i] + words[index], kShifts[i]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    };
    // one loop a round, so that each unrolls with its function, shifts and word order fixed
    for (int i = 0; i < 16; ++i)
        step(d ^ (b & (c ^ d)), i, i);
    // Word order 1, 6, 11, 0 and so on: i = 16 gives 81 % 16 = 1.
    for (int i = 16; i < 32; ++i)
        step(c ^ (d & (b ^ c)), i, (5 * i + 1) % 16);
    for (int i = 32; i < 48; ++i)
        step(b ^ c ^ d, i, (3 * i + 5) % 16);
    for (int i = 48; i < 64; ++i)
        step(c ^ (b | ~d), i, (7 * i) % 16);
    context->state[0] += a;
    context->state[1] += b;
    context->state[2] += c;
    context->state[3] += d;
}

void md5Update(Md5Context* context, const uint8_t* bytes, size_t length)
{
    // Leaves before any memcpy, so bytes may be null when length is 0.
    if (length == 0)
        return;
    // Read before addToCount changes total. The low word is enough even after it wraps, because 64
    // divides 2^32.
    size_t buffered = context->total % 64;
    addToCount(context, length);
    if (buffered > 0) {
        const size_t fill = length < 64 - buffered ? length : 64 - buffered;
        std::memcpy(context->buffer + buffered, bytes, fill);
        bytes += fill;
        length -= fill;
        buffered += fill;
        if (buffered < 64)
            return;
        md5Transform(context, context->buffer);
    }
    for (; length >= 64; bytes += 64, length -= 64)
        md5Transform(context, bytes);
    // Fewer than 64 bytes are left and any earlier partial block has been hashed, so the rest goes
    // to the start of the buffer.
    std::memcpy(context->buffer, bytes, length);
}

void md5Final(Md5Context* context, uint8_t digest[16])
{
    // bit count, taken before the padding changes the byte count
    uint8_t bitLength[8];
    // Times 8 across both words: the top three bits of total move into the high word, which is
    // stored second.
    storeLittleEndian(context->total << 3, bitLength);
    storeLittleEndian((context->carry << 3) | (context->total >> 29), bitLength + 4);

    static const uint8_t kPadding[64] = {0x80};
    const size_t buffered = context->total % 64;
    // Fills up to 56 modulo 64, which leaves 8 bytes for the length, and adds at least the 0x80
    // byte: 3 buffered bytes take 53, 56 take 64, 63 take 57.
    const size_t padLength = buffered < 56 ? 56 - buffered : 120 - buffered;
    md5Update(context, kPadding, padLength);
    md5Update(context, bitLength, 8);
    for (int i = 0; i < 4; ++i)
        storeLittleEndian(context->state[i], digest + 4 * i);
}

std::string md5HexDigest(const uint8_t* bytes, size_t length)
{
    Md5Context context;
    md5Init(&context);
    md5Update(&context, bytes, length);
    return md5HexFinal(&context);
}

std::string md5HexFinal(Md5Context* context)
{
    uint8_t digest[16];
    md5Final(context, digest);

    static const char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (const uint8_t byte : digest) {
        hex.push_back(kHexDigits[byte >> 4]);
        hex.push_back(kHexDigits[byte & 0x0F]);
    }
    return hex;
}
