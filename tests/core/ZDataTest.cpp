/*
 * Checks a byte buffer: its copies, range reads, Base64 and MD5 text, and the zero bytes kept
 * behind the data. Helpers turn standard strings into buffers, and the encoder is judged both by
 * fixed examples and by a small decoder written here.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

class ZDataTest : public PoolTest {
protected:
    static ZData* data(const std::string& bytes)
    {
        // The size is passed along, so zero bytes inside the string count as data.
        return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    static std::string base64(const std::string& bytes) { return data(bytes)->base64EncodedString()->getUtf8String(); }

    // Reference decoder for the round trip; the framework itself only encodes.
    static std::string decodeBase64(const std::string& text)
    {
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        uint32_t bits = 0;
        int count = 0;
        for (char c : text) {
            if (c == '=')
                break;
            // Each character adds six bits at the low end, and a byte is taken off once eight are
            // waiting. For "YQ==", 24 and then 16 give 24 * 64 + 16 = 1552 with 12 bits waiting;
            // 1552 >> 4 = 97, which is 'a', and the four bits left over are dropped. Bits pushed
            // out at the top were written long before.
            bits = (bits << 6) | static_cast<uint32_t>(alphabet.find(c));
            count += 6;
            if (count >= 8) {
                count -= 8;
                out.push_back(static_cast<char>((bits >> count) & 0xFF));
            }
        }
        return out;
    }
};

TEST_F(ZDataTest, Base64Vectors)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The four zero bytes need an explicit length, since a plain literal would end at the first.
    // One byte left in the last group gives two = signs, two bytes give one.
    const Case cases[] = {
        {"empty", "", ""},
        {"one byte", "a", "YQ=="},
        {"two bytes", "ab", "YWI="},
        {"three bytes", "abc", "YWJj"},
        {"rfc 4648 foob", "foob", "Zm9vYg=="},
        {"rfc 4648 fooba", "fooba", "Zm9vYmE="},
        {"rfc 4648 foobar", "foobar", "Zm9vYmFy"},
        {"plus and slash", "\xFB\xFF\xBF", "+/+/"},
        {"zero bytes", std::string(4, '\0'), "AAAAAA=="},
        {"high bytes", "\xFF\xFE", "//4="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(base64(c.bytes), c.text);
    }
}

TEST_F(ZDataTest, Base64RoundTripsEveryLength)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(1234);
    for (int length = 0; length < 200; ++length) {
        SCOPED_TRACE(length);
        std::string bytes(length, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        const std::string text = base64(bytes);
        // Every started group of three bytes takes four characters: length 4 gives 6 / 3 * 4 = 8,
        // and length 0 gives 0.
        EXPECT_EQ(text.size(), static_cast<size_t>((length + 2) / 3 * 4));
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
}

TEST_F(ZDataTest, CopiesAndRanges)
{
    ZData* source = data("abcdef");
    auto* copy = (new ZData())->initWithData(source);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy->bytes), copy->length), "abcdef");
    EXPECT_NE(copy->bytes, source->bytes);
    EXPECT_FALSE(copy->isEqualToData(source)) << "equality is identity";
    EXPECT_TRUE(source->isEqualToData(source));
    copy->release();

    struct Case {
        const char* name;
        ZRange range;
        std::string expected;
    };
    // Dashes mark the bytes left alone. {4, 3} would end at 7, past the 6 bytes, and copies
    // nothing at all rather than the two bytes that exist.
    const Case cases[] = {
        {"middle", {1, 3}, "bcd---"},
        {"whole", {0, 6}, "abcdef"},
        {"empty", {2, 0}, "------"},
        {"negative length", {2, -1}, "------"},
        {"past the end copies nothing", {4, 3}, "------"},
        {"negative location copies nothing", {-1, 2}, "------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string destination(6, '-');
        source->getBytesInRange(destination.data(), c.range);
        EXPECT_EQ(destination, c.expected);
    }
    std::string prefix(6, '-');
    source->getBytesWithLength(prefix.data(), 2);
    EXPECT_EQ(prefix, "ab----");
}

TEST_F(ZDataTest, EmptyFactories)
{
    for (ZData* empty : {ZData::create(), ZData::alloc(), data("")}) {
        EXPECT_EQ(empty->length, 0);
        EXPECT_EQ(empty->base64EncodedString()->length(), 0);
        EXPECT_STREQ(empty->className(), "ZData");
        EXPECT_EQ(empty->retainCount, 1);
    }
    auto* sized = (new ZData())->initWithLength(5);
    EXPECT_EQ(sized->length, 5);
    EXPECT_NE(sized->bytes, nullptr);
    sized->release();
}

TEST_F(ZDataTest, Md5HexString)
{
    EXPECT_EQ(data("")->md5HexString()->getUtf8String(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(data("message digest")->md5HexString()->getUtf8String(), "f96b697d7cb7938d525a2f31aaf161d0");
}

// Every buffer is followed by zero bytes, which a text parser reading the bytes in place relies on to stop.
TEST_F(ZDataTest, EveryBufferIsFollowedByZeroBytes)
{
    // The text ends inside an unfinished UTF-8 character, where a reader would look beyond the
    // last byte for the rest.
    const std::string text = "<map x=\"1\"/>\xE2\x82";
    // Length 0 is included because an empty buffer must have its padding too.
    for (int length : {0, 1, 13, 4096}) {
        SCOPED_TRACE(length);
        const ZData* made = ZData::create()->initWithLength(length);
        for (int i = 0; i < ZData::kZeroPadding; ++i)
            EXPECT_EQ(made->bytes[length + i], 0) << "padding byte " << i;
    }
    ZData* copied = data(text);
    ZData* copyOfCopy = ZData::create()->initWithData(copied);
    for (const ZData* each : {copied, copyOfCopy}) {
        ASSERT_EQ(each->length, static_cast<int32_t>(text.size()));
        // strlen counts up to the first zero byte, so it matches the size only if a zero directly
        // follows the text.
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(each->bytes)), text.size());
    }
}

} // namespace
