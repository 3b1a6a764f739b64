#include "nxkit/core/ResourceId.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourceId, PacksResourceAndPart)
{
    struct Case {
        const char* name;
        int64_t resource;
        int32_t part;
        int64_t value;
    };
    const Case cases[] = {
        {"resource 3 part 2", 3, 2, 196610},
        {"part zero", 7, 0, 7 * 65536},
        {"negative part borrows", 3, -1, 3 * 65536 - 1},
        {"negative resource", -1, 0, -65536},
        {"large resource", int64_t{1} << 40, 5, (int64_t{1} << 56) + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResourceId id(c.resource, c.part);
        EXPECT_EQ(id.value, c.value);
        if (c.part >= 0) {
            EXPECT_EQ(id.getResource(), c.resource);
        }
    }
    EXPECT_EQ(ResourceId(3, -1).getResource(), 2) << "the arithmetic shift keeps the borrow";
    EXPECT_EQ(ResourceId().value, -1);
    EXPECT_EQ(ResourceId().getResource(), -1);
}

TEST(ResourceId, OrdersByValueSigned)
{
    EXPECT_TRUE(ResourceId(-1) < ResourceId(0));
    EXPECT_TRUE(ResourceId(3, 2) < ResourceId(3, 3));
    EXPECT_TRUE(ResourceId(2, 65535) < ResourceId(3, 0));
    EXPECT_FALSE(ResourceId(3, 2) < ResourceId(3, 2));
    EXPECT_TRUE(ResourceId(3, 2) == ResourceId(196610));
}

} // namespace
