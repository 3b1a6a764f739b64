/*
 * Checks the bytes a kerning table builds from its pairs: an 18-byte header, then six bytes per
 * pair, with 16-bit values stored high byte first. The tests add pairs through addPair and read
 * the result through getBytes, which tableBytes copies into a vector so that sizes and offsets can
 * be compared.
 */
#include "nxkit/text/KerningTable.h"

#include <gtest/gtest.h>

#include <vector>

using NX::KerningTable;

namespace {

std::vector<uint8_t> tableBytes(KerningTable& table)
{
    size_t length = 0;
    const uint8_t* bytes = table.getBytes(length);
    return { bytes, bytes + length };
}

uint16_t at16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

} // namespace

TEST(KerningTable, EmptyTableIsAHeaderOnly)
{
    KerningTable table;
    const std::vector<uint8_t> expected = { 0, 0, 0, 1, 0, 0, 0, 0x0E, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(tableBytes(table), expected);
}

TEST(KerningTable, SearchFieldsFollowThePairCount)
{
    struct Case {
        const char* name;
        int pairs;
        uint16_t searchRange;
        uint16_t entrySelector;
        uint16_t rangeShift;
    };
    // With five pairs the largest power of two not above 5 is 4, so the range is 4 * 6 = 24, the
    // selector is log2(4) = 2 and the shift is 5 * 6 - 24 = 6.
    const Case cases[] = {
        { "one", 1, 6, 0, 0 },
        { "two", 2, 12, 1, 0 },
        { "five", 5, 24, 2, 6 },
        { "eight", 8, 48, 3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KerningTable table;
        for (int k = 0; k < c.pairs; ++k) {
            table.addPair(1, static_cast<uint32_t>(k + 2), -5);
        }
        const auto bytes = tableBytes(table);
        ASSERT_EQ(bytes.size(), 18u + 6u * static_cast<size_t>(c.pairs));
        EXPECT_EQ(at16(bytes, 6), bytes.size() - 4);
        EXPECT_EQ(at16(bytes, 10), c.pairs);
        EXPECT_EQ(at16(bytes, 12), c.searchRange);
        EXPECT_EQ(at16(bytes, 14), c.entrySelector);
        EXPECT_EQ(at16(bytes, 16), c.rangeShift);
    }
}

TEST(KerningTable, PairsAreSortedAndTheFirstAmountStays)
{
    KerningTable table;
    table.addPair(3, 1, 7);
    EXPECT_TRUE(table.addPair(1, 2, -5));
    EXPECT_FALSE(table.addPair(1, 2, 9));
    const auto bytes = tableBytes(table);
    ASSERT_EQ(bytes.size(), 30u);
    const std::vector<uint8_t> first(bytes.begin() + 18, bytes.begin() + 24);
    // -5 is stored in two's complement as 0xFFFB; the refused amount 9 must not show up here.
    EXPECT_EQ(first, (std::vector<uint8_t> { 0, 1, 0, 2, 0xFF, 0xFB }));
    const std::vector<uint8_t> second(bytes.begin() + 24, bytes.end());
    EXPECT_EQ(second, (std::vector<uint8_t> { 0, 3, 0, 1, 0, 7 }));
}

TEST(KerningTable, AddingAPairRebuildsTheTable)
{
    KerningTable table;
    EXPECT_EQ(tableBytes(table).size(), 18u);
    table.addPair(1, 2, -5);
    EXPECT_EQ(tableBytes(table).size(), 24u);
}

TEST(KerningTable, FullTableRefusesMorePairs)
{
    KerningTable table;
    for (uint32_t k = 0; k < KerningTable::kMaxPairs; ++k) {
        // Quotient and remainder by 256 give a different pair for each k, so a refusal here cannot
        // come from a duplicate.
        ASSERT_TRUE(table.addPair(k / 256, k % 256, 1));
    }
    EXPECT_FALSE(table.addPair(0xFFFF, 0xFFFF, 1));
    const auto bytes = tableBytes(table);
    // at16 sees just the low 16 bits of the length, so equality also shows that a full table's
    // length fits in them.
    EXPECT_EQ(at16(bytes, 6), bytes.size() - 4);
}
