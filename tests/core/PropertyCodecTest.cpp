/*
 * Checks the byte format through encode and decode: what is written must read back equal, and a
 * damaged, malformed or oversized file must be refused with the output left empty. A file is the
 * four bytes NXPS, a format byte, the payload's length and its CRC-32, both little-endian, then
 * the payload, 13 bytes of header in all. A changed payload byte already fails the checksum, so
 * malformed payloads are built by hand and wrapped by fileWithPayload with a correct length and
 * checksum, which lets them reach the parser.
 */
#include "nxkit/core/PropertyCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <string>

using NX3::PropertyCodec;
using NX3::PropertyValue;

namespace {

PropertyValue::Dictionary sampleRoot()
{
    PropertyValue::Dictionary inner;
    inner["flag"] = PropertyValue(false);
    inner["empty"] = PropertyValue(PropertyValue::Array{});
    PropertyValue::Array list{PropertyValue(int64_t{7}), PropertyValue("seven"), PropertyValue(),
                              PropertyValue(PropertyValue::Dictionary{})};
    PropertyValue::Dictionary root;
    root["PREFS_LAUNCHES_COUNT"] = PropertyValue(int64_t{3});
    root["min"] = PropertyValue(std::numeric_limits<int64_t>::min());
    root["max"] = PropertyValue(std::numeric_limits<int64_t>::max());
    root["double"] = PropertyValue(0.1);
    root["negative zero"] = PropertyValue(-0.0);
    root["tiny"] = PropertyValue(std::numeric_limits<double>::denorm_min());
    // The explicit length takes 18 bytes of text and the literal's closing zero. Without it the
    // string would end at the inner zero, after 6 bytes.
    root["text"] = PropertyValue(std::string("caf\xC3\xA9 \0 after zero", 19));
    root[""] = PropertyValue(true);
    root["list"] = PropertyValue(list);
    root["com.nxkit.app"] = PropertyValue(inner);
    return root;
}

std::string encoded(const PropertyValue::Dictionary& root)
{
    std::string bytes;
    EXPECT_TRUE(PropertyCodec::encode(root, bytes));
    return bytes;
}

// Lowest byte first whatever the machine's own order: 262 (0x106) is written as 06 01 00 00.
void putU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// a file around a hand-made payload, with a correct length and checksum
std::string fileWithPayload(const std::string& payload)
{
    std::string bytes = "NXPS";
    bytes.push_back('\x01');
    putU32(bytes, static_cast<uint32_t>(payload.size()));
    putU32(bytes, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(payload.data()),
                                              static_cast<uInt>(payload.size()))));
    return bytes + payload;
}

// The root dictionary is a level too, so depth arrays make depth + 1 levels around one null. Each
// array states one item, and that item is the next array.
std::string nestedArrays(int depth)
{
    std::string payload;
    payload.push_back('\x07'); // dictionary with one key "a"
    putU32(payload, 1);
    putU32(payload, 1);
    payload += "a";
    for (int i = 0; i < depth; ++i) {
        payload.push_back('\x06');
        putU32(payload, 1);
    }
    payload.push_back('\x00');
    return payload;
}

TEST(PropertyCodec, RoundTripsEveryKindOfValue)
{
    const PropertyValue::Dictionary root = sampleRoot();
    PropertyValue::Dictionary back;
    ASSERT_TRUE(PropertyCodec::decode(encoded(root), back));
    EXPECT_EQ(root, back);
    // -0.0 == 0.0 holds for doubles, so comparing values does not show a lost sign.
    EXPECT_TRUE(std::signbit(back["negative zero"].doubleValue()));
    EXPECT_EQ(19u, back["text"].stringValue()->size());
}

TEST(PropertyCodec, RoundTripsAnEmptyStore)
{
    // Starts filled to show that decode replaces the old contents instead of adding to them.
    PropertyValue::Dictionary back{{"stale", PropertyValue(true)}};
    ASSERT_TRUE(PropertyCodec::decode(encoded({}), back));
    EXPECT_TRUE(back.empty());
}

TEST(PropertyCodec, RejectsEveryTruncation)
{
    const std::string bytes = encoded(sampleRoot());
    for (size_t size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        PropertyValue::Dictionary back;
        EXPECT_FALSE(PropertyCodec::decode(bytes.substr(0, size), back));
        EXPECT_TRUE(back.empty());
    }
}

TEST(PropertyCodec, RejectsEveryDamagedByte)
{
    const std::string bytes = encoded(sampleRoot());
    for (size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE(i);
        std::string damaged = bytes;
        // Flips a single bit, and a CRC-32 finds every single-bit change in the payload; in the
        // header the flip hits the magic, format, length or checksum itself.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
        PropertyValue::Dictionary back;
        EXPECT_FALSE(PropertyCodec::decode(damaged, back));
    }
}

struct BadFileCase {
    const char* name;
    std::string bytes;
};

TEST(PropertyCodec, RejectsMalformedFilesWithAValidChecksum)
{
    std::string hugeCount;
    hugeCount.push_back('\x06');
    putU32(hugeCount, 0xFFFFFFFF);
    std::string duplicateKey;
    duplicateKey.push_back('\x07');
    putU32(duplicateKey, 2);
    // Two whole entries, each a key length of 1, the key k and a null, so the repeated key is the
    // one thing wrong.
    for (int i = 0; i < 2; ++i) {
        putU32(duplicateKey, 1);
        duplicateKey += "k";
        duplicateKey.push_back('\x00');
    }
    std::string stringPastEnd;
    stringPastEnd.push_back('\x07');
    putU32(stringPastEnd, 1);
    // Announces a key of 100 bytes where one byte follows.
    putU32(stringPastEnd, 100);
    stringPastEnd += "k";

    // The first cases are wrong around the payload and the rest inside it. substr(13) strips the
    // header from an empty store and leaves its bare payload, which then gets one byte too many
    // and a matching new header.
    const BadFileCase cases[] = {
        {"empty", ""},
        {"other magic", "JSON" + encoded({}).substr(4)},
        {"other format", encoded({}).substr(0, 4) + '\x02' + encoded({}).substr(5)},
        {"trailing byte", encoded({}) + '\x00'},
        {"root is not a dictionary", fileWithPayload(std::string(1, '\x02'))},
        {"bytes after the root", fileWithPayload(encoded({}).substr(13) + '\x00')},
        {"unknown tag", fileWithPayload(std::string(1, '\x09'))},
        {"array count beyond the data", fileWithPayload(hugeCount)},
        {"string beyond the data", fileWithPayload(stringPastEnd)},
        {"key stored twice", fileWithPayload(duplicateKey)},
        {"nested too deep", fileWithPayload(nestedArrays(100000))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyValue::Dictionary back;
        EXPECT_FALSE(PropertyCodec::decode(c.bytes, back));
        EXPECT_TRUE(back.empty());
    }
}

TEST(PropertyCodec, AcceptsModerateNesting)
{
    PropertyValue::Dictionary back;
    EXPECT_TRUE(PropertyCodec::decode(fileWithPayload(nestedArrays(32)), back));
    EXPECT_EQ(1u, back.size());
}

// One key "a" holding an array of count nulls.
std::string arrayOfNulls(uint32_t count)
{
    std::string payload;
    payload.push_back('\x07');
    putU32(payload, 1);
    putU32(payload, 1);
    payload += "a";
    payload.push_back('\x06');
    putU32(payload, count);
    payload.append(count, '\x00');
    return fileWithPayload(payload);
}

TEST(PropertyCodec, ValuesAndNestingAreCountedUpToTheLimitsAndRefusedPastThem)
{
    // the root, the array and its items count: a limit of n takes n - 2 nulls
    constexpr size_t kDefault = size_t{1} << 18;
    PropertyCodec::Limits small;
    small.maxValues = 10;
    small.maxDepth = 4;
    struct Case {
        const char* name;
        std::string bytes;
        PropertyCodec::Limits limits;
        const char* refusal; // null when the file decodes
    };
    // Limits include the last allowed number. With at most 10 values, the root, the array and 8
    // nulls pass and a ninth null is refused. With 4 levels, the root and 3 arrays pass and a
    // fourth array is refused, although its 6 values are within 10. The damaged file keeps 20 of
    // its 36 bytes.
    const Case cases[] = {
        {"nulls at the default limit", arrayOfNulls(kDefault - 2), {}, nullptr},
        {"one null past the default limit", arrayOfNulls(kDefault - 1), {}, "too many values (at most 262144 values, 64 levels)"},
        {"nulls at a small limit", arrayOfNulls(8), small, nullptr},
        {"one null past a small limit", arrayOfNulls(9), small, "too many values (at most 10 values, 4 levels)"},
        {"nesting at a small limit", fileWithPayload(nestedArrays(3)), small, nullptr},
        {"nesting past a small limit", fileWithPayload(nestedArrays(4)), small, "nested too deep (at most 10 values, 4 levels)"},
        {"nesting past the default limit", fileWithPayload(nestedArrays(64)), {}, "nested too deep (at most 262144 values, 64 levels)"},
        {"a damaged file", arrayOfNulls(8).substr(0, 20), small, "damaged or truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyValue::Dictionary back;
        std::string reason;
        EXPECT_EQ(c.refusal == nullptr, PropertyCodec::decode(c.bytes, back, reason, c.limits));
        if (c.refusal) {
            EXPECT_EQ(c.refusal, reason);
        }
        EXPECT_EQ(c.refusal ? 0u : 1u, back.size());
    }
}

} // namespace
