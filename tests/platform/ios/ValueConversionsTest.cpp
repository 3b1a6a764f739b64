/*
 * Checks the conversions between PropertyValue trees and the Z object types in both directions,
 * plus the number and string helpers beside them. The dictionary tests build a value on one side,
 * convert it, and compare the result either entry by entry or as one whole PropertyValue. The last
 * test chains both directions to show what a round trip changes. Z objects made along the way are
 * left to the autorelease pool, which the fixture drains after each test.
 */
#include "nxkit/platform/ios/ValueConversions.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using NX3::PropertyValue;

namespace {

class ValueConversions : public ::testing::Test {
protected:
    // The raw Z pointers in the test bodies hold no retain of their own, so none of them may be
    // kept past this drain.
    void TearDown() override { ZAutoreleasePool::drain(); }

    static ZString* key(const char* text) { return ZString::createWithStdString(text); }
};

// One row: the double given to toZNumber, the kind it must be given, and the value it must read
// back as.
struct NumberCase {
    const char* name;
    double value;
    int32_t kind;
    double expected;
};

} // namespace

TEST_F(ValueConversions, NumberKindFollowsSinglePrecisionCeiling)
{
    // 16777216 is 2 to the 24th. The next whole number, 16777217, has no exact single precision
    // form and would round back to 16777216, so it has to be Real to keep its value. 2 to the 63
    // is exact in single precision, yet it is one more than the largest signed 64-bit integer and
    // stays Real too.
    const NumberCase cases[] = {
        {"whole", 3.0, ZValuable::Integer, 3.0},
        {"negative whole", -42.0, ZValuable::Integer, -42.0},
        {"fraction", 3.5, ZValuable::Real, 3.5},
        {"negative fraction", -0.25, ZValuable::Real, -0.25},
        {"beyond single precision", 16777217.0, ZValuable::Real, 16777217.0},
        {"exact in single precision", 16777216.0, ZValuable::Integer, 16777216.0},
        {"two to the 63 stays real", 9223372036854775808.0, ZValuable::Real, 9223372036854775808.0},
        {"infinity stays real", std::numeric_limits<double>::infinity(), ZValuable::Real,
            std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZNumber* number = ZNative::toZNumber(c.value);
        EXPECT_EQ(number->kind, c.kind);
        EXPECT_EQ(number->doubleValue(), c.expected);
    }
    // NaN stands outside the table because it never equals itself, so the doubleValue comparison
    // in the loop could not pass for it.
    EXPECT_EQ(ZNative::toZNumber(std::nan(""))->kind, ZValuable::Real);
}

TEST_F(ValueConversions, StringsAndAbsentValues)
{
    EXPECT_EQ(ZNative::toStdString(nullptr), "");
    // Two-byte UTF-8 sequences must come back byte for byte after the trip through ZString.
    EXPECT_EQ(ZNative::toStdString(ZNative::stdToZString("gr\xC3\xBC\xC3\x9F")), "gr\xC3\xBC\xC3\x9F");
    // The byte FF cannot occur in valid UTF-8. It turns into the replacement character, and the
    // valid letter before it survives.
    EXPECT_EQ(ZNative::stdToZString("a\xFF")->getText(), U"a\uFFFD");
    // A value that is not a dictionary gives a null pointer, not an empty dictionary, so callers
    // have to check before use.
    EXPECT_EQ(ZNative::toZDictionary(PropertyValue()), nullptr);
    EXPECT_EQ(ZNative::toZDictionary(PropertyValue("text")), nullptr);
    EXPECT_TRUE(ZNative::toPropertyValue(nullptr).isNull());
    EXPECT_EQ(ZNative::createDictionary()->count(), 0);
}

TEST_F(ValueConversions, PlainDictionaryBecomesZDictionary)
{
    PropertyValue::Dictionary nested {{"deep", PropertyValue("yes")}};
    PropertyValue::Dictionary plain {
        {"name", PropertyValue("value")},
        {"count", PropertyValue(int64_t {7})},
        {"whole", PropertyValue(3.0)},
        {"ratio", PropertyValue(3.5)},
        {"flag", PropertyValue(true)},
        {"nested", PropertyValue(nested)},
        {"list", PropertyValue(PropertyValue::Array {PropertyValue("x")})},
        {"nothing", PropertyValue()},
    };
    ZDictionary* result = ZNative::toZDictionary(PropertyValue(plain));
    ASSERT_NE(result, nullptr);
    // Eight entries go in. The array and the null value are dropped, which leaves six.
    EXPECT_EQ(result->count(), 6);
    EXPECT_EQ(result->objectForKey(key("list")), nullptr);
    EXPECT_EQ(result->objectForKey(key("nothing")), nullptr);
    EXPECT_TRUE(static_cast<ZString*>(result->objectForKey(key("name")))->isEqualToString(key("value")));

    struct Expected {
        const char* key;
        int32_t kind;
        double value;
    };
    // Numbers inside a dictionary get their kind by value too: 3.0 turns Integer while 3.5 stays
    // Real, and true is stored as Integer 1.
    const Expected numbers[] = {
        {"count", ZValuable::Integer, 7},
        {"whole", ZValuable::Integer, 3},
        {"ratio", ZValuable::Real, 3.5},
        {"flag", ZValuable::Integer, 1},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.key);
        // The cast gives null for a missing entry as well as for one of another type, so the
        // assertion below covers both.
        auto* number = dynamic_cast<ZNumber*>(result->objectForKey(key(n.key)));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->kind, n.kind);
        EXPECT_EQ(number->doubleValue(), n.value);
    }
    auto* inner = dynamic_cast<ZDictionary*>(result->objectForKey(key("nested")));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(static_cast<ZString*>(inner->objectForKey(key("deep")))->isEqualToString(key("yes")));
}

TEST_F(ValueConversions, ZDictionaryBecomesPlainDictionary)
{
    ZDictionary* inner = ZDictionary::create();
    // A ZNumber made as a double keeps its Real kind although 2.0 is whole, so the expected value
    // below is a double and not an integer.
    inner->setObjectForKey(ZNumber::numberWithDouble(2.0), key("real"));
    ZDictionary* source = ZDictionary::create();
    source->setObjectForKey(key("value"), key("name"));
    source->setObjectForKey(ZNumber::numberWithLong(-5), key("integer"));
    source->setObjectForKey(inner, key("nested"));
    // a non-string key and an unsupported value are skipped
    source->setObjectForKey(key("lost"), ZNumber::numberWithInt(1));
    source->setObjectForKey(ZArray<ZObject>::create(), key("array"));

    PropertyValue::Dictionary expected {
        {"name", PropertyValue("value")},
        {"integer", PropertyValue(int64_t {-5})},
        {"nested", PropertyValue(PropertyValue::Dictionary {{"real", PropertyValue(2.0)}})},
    };
    // Comparing whole values also proves that the skipped entries left no trace, since an extra
    // key would make the dictionaries differ.
    EXPECT_EQ(ZNative::toPropertyValue(source), PropertyValue(expected));

    // plain doubles carry no kind: a whole one comes back an integer
    PropertyValue::Dictionary reals {{"whole", PropertyValue(2.0)}, {"half", PropertyValue(2.5)}};
    PropertyValue::Dictionary back {{"whole", PropertyValue(int64_t {2})}, {"half", PropertyValue(2.5)}};
    EXPECT_EQ(ZNative::toPropertyValue(ZNative::toZDictionary(PropertyValue(reals))), PropertyValue(back));
}
