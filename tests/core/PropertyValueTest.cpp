#include "nxkit/core/PropertyValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using NX3::PropertyValue;

namespace {

struct NumberCase {
    const char* name = nullptr;
    PropertyValue value;
    bool isNumber = false;
    bool asBool = false;
    int64_t asInt64 = 0;
    double asDouble = 0.0;
};

TEST(PropertyValue, ReadsNumbersAcrossKinds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NumberCase cases[] = {
        {"null", PropertyValue(), false, false, 0, 0.0},
        {"true", PropertyValue(true), true, true, 1, 1.0},
        {"false", PropertyValue(false), true, false, 0, 0.0},
        {"int64", PropertyValue(int64_t{-42}), true, true, -42, -42.0},
        {"double is truncated", PropertyValue(-2.75), true, true, -2, -2.75},
        {"huge double is clamped", PropertyValue(1e300), true, true, std::numeric_limits<int64_t>::max(), 1e300},
        {"huge negative double is clamped", PropertyValue(-1e300), true, true, std::numeric_limits<int64_t>::min(),
         -1e300},
        {"string is not a number", PropertyValue("12"), false, false, 0, 0.0},
        {"array is not a number", PropertyValue(PropertyValue::Array{PropertyValue(true)}), false, false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.isNumber, c.value.isNumber());
        EXPECT_EQ(c.asBool, c.value.boolValue());
        EXPECT_EQ(c.asInt64, c.value.int64Value());
        EXPECT_EQ(c.asDouble, c.value.doubleValue());
    }
    EXPECT_EQ(0, PropertyValue(nan).int64Value());
}

TEST(PropertyValue, GivesItsContentOnlyForItsOwnKind)
{
    const PropertyValue text("abc");
    ASSERT_NE(nullptr, text.stringValue());
    EXPECT_EQ("abc", *text.stringValue());
    EXPECT_EQ(nullptr, text.arrayValue());
    EXPECT_EQ(nullptr, text.dictionaryValue());
    EXPECT_STREQ("string", text.typeName());
    EXPECT_EQ(nullptr, PropertyValue(int64_t{1}).stringValue());
    EXPECT_STREQ("dictionary", PropertyValue(PropertyValue::Dictionary{}).typeName());
}

} // namespace
