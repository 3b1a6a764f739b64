/*
 * Checks the inflater against streams that zlib produced, then against cut, oversized and
 * hand-built ones. The helpers make the input: deflateWith() compresses generated bytes, while
 * BitWriter spells out single blocks that an ordinary compressor would not emit. inflateAll() then
 * decodes each stream into a buffer of a chosen capacity and hands back the bytes written together
 * with the failure flag. A failed stream still has output worth checking, since whatever was
 * decoded before the failure has to be right.
 */
#include "nxkit/ui/Inflater.h"

#include "tests/ui/TestPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> deflateWith(const std::vector<uint8_t>& raw, int level, int strategy)
{
    // Zeroing the struct leaves the allocator hooks null, which makes zlib use its own defaults.
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy);
    // deflateBound() gives enough room for one Z_FINISH call to write the whole stream, so no loop
    // is needed; total_out then trims the buffer.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(raw.size())));
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::vector<uint8_t> randomBytes(size_t count, uint32_t seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

std::vector<uint8_t> textBytes(size_t count)
{
    const std::string words = "the candy falls on the rope and the rope holds the candy ";
    std::vector<uint8_t> bytes;
    std::mt19937 random(7);
    // Most bytes continue the phrase and about one in twelve is picked at random, so the stream
    // mixes matches with literals.
    while (bytes.size() < count)
        bytes.push_back(static_cast<uint8_t>(words[random() % 12 == 0 ? random() % words.size() : bytes.size() % words.size()]));
    return bytes;
}

/// Runs of one 3-byte and then one 4-byte pixel, as flat image areas give: matches shorter apart than they are long.
std::vector<uint8_t> pixelRuns(size_t pixels)
{
    // A match that is longer than its distance reads bytes it has itself just written, so copying
    // it as one block would give wrong output.
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < pixels; ++i)
        bytes.insert(bytes.end(), {0x12, 0x34, 0x56});
    for (size_t i = 0; i < pixels; ++i)
        bytes.insert(bytes.end(), {0x9A, 0xBC, 0xDE, 0xF0});
    return bytes;
}

/// Writes a raw DEFLATE bit stream after a zlib header: values least
/// significant bit first, Huffman codes most significant bit first.
class BitWriter {
public:
    // The two header bytes have to form a multiple of 31 when read as one big-endian number:
    // 0x7801 is 30721 = 31 * 991.
    BitWriter() : bytes{0x78, 0x01} {}
    void bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((value >> i) & 1u);
    }
    void code(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1u);
    }
    /// Fixed-code literal or length symbol.
    void fixedSymbol(int symbol)
    {
        // For example 'a' is 97 and goes out as 0x30 + 97 = 0x91 in 8 bits, symbol 257 as 1 in 7
        // bits, and the end symbol 256 as seven zero bits.
        if (symbol < 144)
            code(0x30 + symbol, 8);
        else if (symbol < 256)
            code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            code(symbol - 256, 7);
        else
            code(0xC0 + symbol - 280, 8);
    }
    std::vector<uint8_t> finish()
    {
        // A partly filled last byte keeps zeros in its upper bits. No checksum follows, and the
        // tests expect such a stream to decode without failure.
        if (used)
            bytes.push_back(pending);
        return bytes;
    }

private:
    void bit(uint32_t b)
    {
        // Bits fill each byte from its lowest position upwards, the order in which DEFLATE reads
        // them.
        pending |= static_cast<uint8_t>(b << used);
        if (++used == 8) {
            bytes.push_back(pending);
            pending = 0;
            used = 0;
        }
    }
    std::vector<uint8_t> bytes;
    uint8_t pending = 0;
    int used = 0;
};

struct InflateResult {
    std::vector<uint8_t> output;
    bool failed = false;
};

InflateResult inflateAll(const std::vector<uint8_t>& stream, size_t capacity)
{
    auto inflater = std::make_unique<Inflater>();
    InflateResult result;
    result.output.assign(capacity, 0);
    const size_t written = inflateZlib(*inflater, result.output.data(), capacity, stream.data(), stream.size());
    result.output.resize(written);
    result.failed = inflater->failed;
    return result;
}

} // namespace

TEST(Inflater, MatchesZlibOnEveryBlockKind)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> raw;
        int level;
        int strategy;
    };
    // Level 0 stores the data as it is, and 70000 bytes exceed the 65535 that one stored block can
    // hold, so that case spans several blocks.
    const Case kCases[] = {
        {"stored blocks", randomBytes(70000, 1), 0, Z_DEFAULT_STRATEGY},
        {"fixed codes", textBytes(5000), 6, Z_FIXED},
        {"dynamic codes, text", textBytes(200000), 9, Z_DEFAULT_STRATEGY},
        {"dynamic codes, fast", textBytes(50000), 1, Z_DEFAULT_STRATEGY},
        {"huffman only", randomBytes(3000, 2), 6, Z_HUFFMAN_ONLY},
        {"run length, overlapping copies", std::vector<uint8_t>(100000, 0xAB), 9, Z_RLE},
        {"pixel runs, overlapping copies of 3 and 4 bytes", pixelRuns(20000), 9, Z_DEFAULT_STRATEGY},
        {"incompressible", randomBytes(40000, 3), 9, Z_DEFAULT_STRATEGY},
        {"single byte", {42}, 9, Z_DEFAULT_STRATEGY},
        {"empty", {}, 9, Z_DEFAULT_STRATEGY},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The capacity is exactly the raw size, so a correct stream has to fill the buffer to its
        // last byte without counting as a failure.
        const InflateResult result = inflateAll(deflateWith(c.raw, c.level, c.strategy), c.raw.size());
        EXPECT_FALSE(result.failed);
        EXPECT_TRUE(result.output == c.raw);
    }
}

TEST(Inflater, StaysInsideItsBuffers)
{
    const std::vector<uint8_t> raw = textBytes(20000);
    const std::vector<uint8_t> stream = deflateWith(raw, 9, Z_DEFAULT_STRATEGY);
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        size_t capacity;
        std::vector<uint8_t> prefix;
    };
    // In the last case the length field 0xFF, 0x00 announces 255 bytes and is followed by its
    // complement, but only two bytes of data remain.
    const Case kCases[] = {
        {"output too small", stream, raw.size() / 2, raw},
        {"no room at all", stream, 0, raw},
        {"stream cut in half", std::vector<uint8_t>(stream.begin(), stream.begin() + stream.size() / 2), raw.size(), raw},
        {"stream cut after the header", std::vector<uint8_t>(stream.begin(), stream.begin() + 3), raw.size(), raw},
        {"header only", {0x78, 0x9C}, raw.size(), raw},
        {"one byte", {0x78}, raw.size(), raw},
        {"stored length past the data", {0x78, 0x01, 0x01, 0xFF, 0x00, 0x00, 0xFF, 'a', 'b'}, 1000, {'a', 'b'}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const InflateResult result = inflateAll(c.stream, c.capacity);
        EXPECT_TRUE(result.failed);
        EXPECT_LE(result.output.size(), c.capacity);
        EXPECT_LE(result.output.size(), c.prefix.size());
        for (size_t i = 0; i < result.output.size() && i < c.prefix.size(); ++i)
            ASSERT_EQ(result.output[i], c.prefix[i]) << "at " << i;
    }
}

TEST(Inflater, ChecksBackReferencesAndSymbols)
{
    struct Case {
        const char* name;
        int literal;
        int lengthSymbol;
        int distanceCode;
        uint32_t distanceExtra;
        bool ok;
        std::string output;
    };
    // 'a', then a match of length 3 (symbol 257) at the given distance
    const Case kCases[] = {
        {"distance 1 repeats the last byte", 'a', 257, 0, 0, true, "aaaa"},
        {"distance 2 reaches before the start", 'a', 257, 1, 0, false, "a"},
        {"distance 5 reaches before the start", 'a', 257, 4, 0, false, "a"},
        {"distance code 30 does not exist", 'a', 257, 30, 0, false, "a"},
        {"length symbol 286 does not exist", 'a', 286, 0, 0, false, "a"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BitWriter writer;
        writer.bits(1, 1); // final
        writer.bits(1, 2); // fixed codes
        writer.fixedSymbol(c.literal);
        writer.fixedSymbol(c.lengthSymbol);
        writer.code(static_cast<uint32_t>(c.distanceCode), 5);
        writer.fixedSymbol(256);
        const InflateResult result = inflateAll(writer.finish(), 100);
        EXPECT_EQ(result.failed, !c.ok);
        EXPECT_EQ(std::string(result.output.begin(), result.output.end()), c.output);
    }
}

TEST(Inflater, AStreamRunningPastTheCapacityFillsItWithWhatFits)
{
    // 'a', then a match of length 10 at distance 1: eleven bytes in all
    BitWriter match;
    match.bits(1, 1);
    match.bits(1, 2);
    match.fixedSymbol('a');
    // Symbol 264 stands for length 10 and takes no extra bits, so the distance code can follow
    // directly.
    match.fixedSymbol(264);
    match.code(0, 5);
    match.fixedSymbol(256);
    const std::vector<uint8_t> matchStream = match.finish();
    const std::vector<uint8_t> raw = textBytes(20000);
    struct Case {
        const char* name;
        std::vector<uint8_t> stream;
        size_t capacity;
        std::string output;
        bool failed;
    };
    // Filling the buffer exactly is no failure. With capacity 11 the literal and all ten match
    // bytes fit; with capacity 4 only three of the ten do, and the stream counts as failed.
    const Case kCases[] = {
        {"a match crossing the end", matchStream, 4, "aaaa", true},
        {"a match ending at the end", matchStream, 11, std::string(11, 'a'), false},
        {"a stored block crossing the end", {0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'}, 2, "ab", true},
        {"a stored block ending at the end", {0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 'a', 'b', 'c'}, 3, "abc", false},
        {"a long stream cut at half its output", deflateWith(raw, 9, Z_DEFAULT_STRATEGY), raw.size() / 2,
         std::string(raw.begin(), raw.begin() + raw.size() / 2), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const InflateResult result = inflateAll(c.stream, c.capacity);
        EXPECT_EQ(c.failed, result.failed);
        EXPECT_EQ(c.output, std::string(result.output.begin(), result.output.end()));
    }
}

TEST(Inflater, SkipsAReservedBlockType)
{
    BitWriter writer;
    // The reserved block is not marked final, so decoding goes on to the header after it.
    writer.bits(0, 1);
    writer.bits(3, 2); // reserved: nothing decoded, the next block follows
    writer.bits(1, 1);
    writer.bits(1, 2);
    writer.fixedSymbol('z');
    writer.fixedSymbol(256);
    const InflateResult result = inflateAll(writer.finish(), 10);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(std::string(result.output.begin(), result.output.end()), "z");
}

TEST(Inflater, EndlessReservedBlocksEndWithTheInput)
{
    BitWriter writer;
    // The 200 headers of 3 bits make 600 bits, or 75 bytes, and none is marked final. Only the end
    // of the input can stop the decoder, and that counts as a failure.
    for (int i = 0; i < 200; ++i) {
        writer.bits(0, 1);
        writer.bits(3, 2);
    }
    const InflateResult result = inflateAll(writer.finish(), 10);
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(result.output.empty());
}
