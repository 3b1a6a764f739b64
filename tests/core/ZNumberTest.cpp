/*
 * Checks ZNumber, which holds either an integer or a real and records which in its kind. Tables of
 * named cases pair numbers with the expected equality, readings and text, and SCOPED_TRACE names
 * the case that fails. Equality depends on which number is asked, and narrowing follows different
 * rules for integers and reals, so the order of operands and the factory used matter in each row.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ZNumberTest : public PoolTest {};

TEST_F(ZNumberTest, EqualityRules)
{
    struct Case {
        const char* name;
        ZNumber* a;
        ZObject* b;
        bool equal;
    };
    // The receiver's kind decides how values are compared. An integer truncates the other side, so
    // 3 equals 3.7 and -2 equals -2.9; a real compares as a real, so 3.7 does not equal 3.
    // Equality is therefore not symmetric, and swapping the columns changes the result.
    const Case cases[] = {
        {"same integers", ZNumber::numberWithInt(3), ZNumber::numberWithLong(3), true},
        {"different integers", ZNumber::numberWithInt(3), ZNumber::numberWithInt(4), false},
        {"integer equals a real truncated", ZNumber::numberWithInt(3), ZNumber::numberWithDouble(3.7), true},
        {"real does not equal the integer", ZNumber::numberWithDouble(3.7), ZNumber::numberWithInt(3), false},
        {"real equals an integer of its value", ZNumber::numberWithDouble(3.0), ZNumber::numberWithInt(3), true},
        {"negative real truncates toward zero", ZNumber::numberWithInt(-2), ZNumber::numberWithDouble(-2.9), true},
        {"same reals", ZNumber::numberWithDouble(0.5), ZNumber::numberWithDouble(0.5), true},
        {"string is never a number", ZNumber::numberWithInt(3), ZString::createWithUtf32(U"3"), false},
        {"null", ZNumber::numberWithInt(0), nullptr, false},
        {"NaN is not equal to itself's value", ZNumber::numberWithDouble(NAN), ZNumber::numberWithDouble(NAN), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->isEqual(c.b), c.equal);
    }
    // With two separate NaN objects the values are compared and differ; here the pointer is the
    // same, which settles the answer first.
    ZNumber* nan = ZNumber::numberWithDouble(NAN);
    EXPECT_TRUE(nan->isEqual(nan)) << "the same object is always equal";
}

TEST_F(ZNumberTest, EqualNumbersHashByAddress)
{
    ZNumber* a = ZNumber::numberWithInt(3);
    ZNumber* b = ZNumber::numberWithInt(3);
    EXPECT_TRUE(a->isEqual(b));
    // Equal numbers with unequal hashes mean that a lookup by hash cannot find one number through
    // another of the same value.
    EXPECT_NE(a->hash(), b->hash());
    EXPECT_STREQ(a->className(), "ZNumber");
}

TEST_F(ZNumberTest, Accessors)
{
    struct Case {
        const char* name;
        ZNumber* number;
        int32_t intValue;
        int64_t longValue;
        double doubleValue;
        bool boolValue;
        std::u32string text;
    };
    // An integer too wide for int32 keeps its low 32 bits: INT64_MIN reads as 0. The huge real is
    // first clamped to INT64_MAX, whose low 32 bits are all ones, hence -1. NaN reads as integer 0
    // yet is true as a bool, unlike 0.0.
    const Case cases[] = {
        {"negative real truncates", ZNumber::numberWithDouble(-2.7), -2, -2, -2.7, true, U"-2.7"},
        {"real zero is false", ZNumber::numberWithDouble(0.0), 0, 0, 0.0, false, U"0"},
        {"tenth", ZNumber::numberWithDouble(0.1), 0, 0, 0.1, true, U"0.1"},
        {"six significant digits", ZNumber::numberWithDouble(1234567.0), 1234567, 1234567, 1234567.0, true,
         U"1.23457e+06"},
        {"integer", ZNumber::numberWithInt(-42), -42, -42, -42.0, true, U"-42"},
        {"long", ZNumber::numberWithLongLong(INT64_MIN), 0, INT64_MIN, -9223372036854775808.0, true,
         U"-9223372036854775808"},
        {"created is integer zero", ZNumber::create(), 0, 0, 0.0, false, U"0"},
        {"NaN reads as zero", ZNumber::numberWithDouble(NAN), 0, 0, NAN, true, U"nan"},
        {"huge real stops at the int64 end", ZNumber::numberWithDouble(1e300), -1, INT64_MAX, 1e300, true,
         U"1e+300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.number->intValue(), c.intValue);
        EXPECT_EQ(c.number->longValue(), c.longValue);
        // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(c.doubleValue)) {
            EXPECT_TRUE(std::isnan(c.number->doubleValue()));
        } else {
            EXPECT_EQ(c.number->doubleValue(), c.doubleValue);
        }
        EXPECT_EQ(c.number->boolValue(), c.boolValue);
        EXPECT_EQ(c.number->toString()->getText(), c.text);
    }
}

TEST_F(ZNumberTest, ConversionsKeepOrChangeTheKind)
{
    ZNumber* real = ZNumber::numberWithDouble(-3.9);
    ZNumber* asInteger = real->toIntegerNumber();
    EXPECT_EQ(asInteger->kind, ZValuable::Integer);
    // Conversion cuts toward zero; rounding down would give -4.
    EXPECT_EQ(asInteger->longValue(), -3);
    ZNumber* asReal = ZNumber::numberWithInt(7)->toRealNumber();
    EXPECT_EQ(asReal->kind, ZValuable::Real);
    EXPECT_EQ(asReal->doubleValue(), 7.0);

    ZNumber* fromInit = ZNumber::create()->initWithInt(-5);
    EXPECT_EQ(fromInit->kind, ZValuable::Integer);
    EXPECT_EQ(fromInit->longValue(), -5);
}

} // namespace
