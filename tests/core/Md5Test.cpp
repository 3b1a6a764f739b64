#include "nxkit/core/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Md5Case {
    const char* name;
    std::string input;
    const char* digest;
};

// RFC 1321 test suite, then lengths around the padding boundary.
const Md5Case kMd5Cases[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"alphanumerics", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"eighty digits", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"55 bytes: length fits the block", std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {"56 bytes: length needs a new block", std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {"57 bytes", std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
    {"63 bytes", std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {"64 bytes: one whole block", std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {"65 bytes", std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {"128 bytes", std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
    {"UTF-8 bytes", "h\xC3\xA9llo \xE2\x82\xAC", "6a1950b864488746748ba6312d3ce712"},
};

const uint8_t* bytesOf(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

std::string hex(const uint8_t digest[16])
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

// Feeds the input in pieces of `chunk` bytes.
std::string digestInChunks(const std::string& input, size_t chunk)
{
    Md5Context context;
    md5Init(&context);
    for (size_t pos = 0; pos < input.size(); pos += chunk)
        md5Update(&context, bytesOf(input) + pos, std::min(chunk, input.size() - pos));
    uint8_t digest[16];
    md5Final(&context, digest);
    return hex(digest);
}

TEST(Md5, MatchesPublishedDigests)
{
    for (const auto& c : kMd5Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.digest, md5HexDigest(bytesOf(c.input), c.input.size()));
    }
}

TEST(Md5, SplitInputGivesTheSameDigest)
{
    const size_t chunks[] = {1, 3, 7, 55, 56, 63, 64, 65};
    for (const auto& c : kMd5Cases) {
        for (const size_t chunk : chunks) {
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            EXPECT_EQ(c.digest, digestInChunks(c.input, chunk));
        }
    }
}

TEST(Md5, EverySplitPointOfALongInput)
{
    std::string input;
    for (int i = 0; i < 200; ++i)
        input += static_cast<char>(i * 7);
    const std::string whole = md5HexDigest(bytesOf(input), input.size());
    for (size_t split = 0; split <= input.size(); ++split) {
        SCOPED_TRACE(split);
        Md5Context context;
        md5Init(&context);
        md5Update(&context, bytesOf(input), split);
        md5Update(&context, bytesOf(input) + split, input.size() - split);
        uint8_t digest[16];
        md5Final(&context, digest);
        EXPECT_EQ(whole, hex(digest));
    }
}

TEST(Md5, ByteCountCarriesPastFourGigabytes)
{
    Md5Context context;
    md5Init(&context);
    context.total = 0xFFFFFFC0u; // a whole number of blocks, nothing buffered
    const std::string block(100, 'x');
    md5Update(&context, bytesOf(block), block.size());
    EXPECT_EQ(1u, context.carry);
    EXPECT_EQ(36u, context.total);
}

} // namespace
