#include "nxkit/core/PackedBytes.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

/// A strings file's worth of markup: what packing is for.
std::string markup(int entries)
{
    std::string text = "<strings locales=\"en,de\">";
    for (int i = 0; i < entries; ++i)
        text += "<s><en>Level " + std::to_string(i) + " cleared</en><de>Stufe " + std::to_string(i) + " geschafft</de></s>";
    return text + "</strings>";
}

} // namespace

TEST(PackedBytesTest, UnpacksToTheSameBytesFollowedByTheZeroPadding)
{
    const std::string text = markup(3000);
    std::vector<uint8_t> random(70000);
    std::generate(random.begin(), random.end(), std::mt19937(7));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"markup", std::vector<uint8_t>(text.begin(), text.end())},
        {"bytes that do not pack", random},
        {"one byte", {0x2A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZData* data = ZData::createWithBytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        PackedBytes* packed = PackedBytes::createWithData(data);
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(packed->length(), data->length);
        ZData* unpacked = packed->unpack();
        ASSERT_NE(unpacked, nullptr);
        ASSERT_EQ(unpacked->length, data->length);
        EXPECT_EQ(std::vector<uint8_t>(unpacked->bytes, unpacked->bytes + unpacked->length), c.bytes);
        // a text reader may take the bytes as a terminated string
        EXPECT_EQ(unpacked->bytes[unpacked->length], 0);
    }
    ZAutoreleasePool::drain();
}

TEST(PackedBytesTest, MarkupIsHeldAtAFractionOfItsSize)
{
    const std::string text = markup(3000);
    ZData* data = ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size()));
    PackedBytes* packed = PackedBytes::createWithData(data);
    ASSERT_NE(packed, nullptr);
    EXPECT_LT(packed->packedSize() * 4, text.size()) << packed->packedSize() << " of " << text.size();
    EXPECT_EQ(PackedBytes::createWithData(nullptr), nullptr);
    ZAutoreleasePool::drain();
}
