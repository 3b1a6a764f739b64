/*
 * Pins down how ZString builds, compares, hashes, edits, parses, formats, splits and converts text
 * held as UTF-32 units. Many tests fill a table of named cases and loop over it; where a table
 * stores results, the calls have already run while it was being initialised. Strings from the
 * create factories belong to the autorelease pool, while results of the new and copy methods and
 * the C string copy are given back by the test. Some methods change the string in place, so tables
 * for those build a fresh string per case.
 */
#include "TrackedObject.h"

#include "nxkit/core/ZData.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

class ZStringTest : public PoolTest {
protected:
    // Without a length the text ends at the first zero unit; tests that need a zero inside the
    // text call the factory with a length instead.
    static ZString* s(const char32_t* text) { return ZString::createWithUtf32(text); }
    // A null string becomes a visible marker, so a missing result shows up as a failed comparison
    // instead of a null dereference.
    static std::u32string text(const ZString* string) { return string ? string->getText() : U"<null>"; }
    static std::vector<std::u32string> pieces(const ZArray<ZString>* array)
    {
        std::vector<std::u32string> out;
        for (int32_t i = 0; i < array->count(); ++i)
            out.push_back(text(array->objectAtIndex(i)));
        return out;
    }
};

TEST_F(ZStringTest, Factories)
{
    struct Case {
        const char* name;
        ZString* actual;
        std::u32string expected;
    };
    // 0xE9 as a signed char is -23, which widens to the unit 0xFFFFFFE9 and not to U+00E9. Only
    // the UTF-8 factories decode bytes.
    const char bytes[] = {'a', static_cast<char>(0xE9), 'b', 0};
    // The zero sits in the middle and nothing terminates the array, so reading without a length
    // gives "xy" and reading past index 2 needs the length 4.
    const char32_t units[] = {U'x', U'y', 0, U'z'};
    // Broken UTF-8 has two outcomes: a lead byte followed by a wrong byte gives U+FFFD and the
    // wrong byte is then read on its own, while a sequence cut off by the end of the input is
    // dropped without a mark. The literal "\xC3" "A" is split because the hex escape would
    // otherwise take in the A as a further digit.
    const Case cases[] = {
        {"c string sign-extends", ZString::createWithCString(bytes), std::u32string{U'a', 0xFFFFFFE9, U'b'}},
        {"c string with length", ZString::createWithCString("abcdef", 3), U"abc"},
        {"utf8", ZString::createWithUtf8("caf\xC3\xA9"), U"caf\u00E9"},
        {"utf8 with length", ZString::createWithUtf8("\xC3\xA9zz", 2), U"\u00E9"},
        {"utf8 broken", ZString::createWithUtf8("\xC3" "A"), U"\uFFFDA"},
        {"utf8 truncated", ZString::createWithUtf8("\xE2\x82"), U""},
        {"utf32 up to zero", ZString::createWithUtf32(units), U"xy"},
        {"utf32 with length keeps zero", ZString::createWithUtf32(units, 4), std::u32string(units, 4)},
        {"std string keeps zero", ZString::createWithStdString(std::string("ab\0cd", 5)), std::u32string(U"ab\0cd", 5)},
        {"std string utf8 after zero", ZString::createWithStdString(std::string("\0\xC3\xA9", 3)), std::u32string(U"\0\u00E9", 2)},
        {"int", ZString::createWithInt(-42), U"-42"},
        {"int zero", ZString::createWithInt(0), U"0"},
        {"long min", ZString::createWithLong(INT64_MIN), U"-9223372036854775808"},
        {"copy", ZString::createCopy(s(U"abc")), U"abc"},
        {"concat", ZString::concat(s(U"ab"), s(U"cd")), U"abcd"},
        {"concat literal", ZString::concat(s(U"ab"), U"\u00E9"), U"ab\u00E9"},
        {"concat literal first", ZString::concat(U"x", s(U"y")), U"xy"},
        {"concat utf8", ZString::concat(s(U"a"), std::string("\xC3\xA9")), U"a\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.actual, nullptr);
        EXPECT_EQ(text(c.actual), c.expected);
        EXPECT_EQ(c.actual->retainCount, 1);
        EXPECT_EQ(c.actual->kind, ZValuable::String);
    }
}

TEST_F(ZStringTest, HashIsFnv1aOverCodeUnitsSignExtended)
{
    struct Case {
        const char* name;
        const char32_t* text;
        uint32_t fnv;
    };
    const Case cases[] = {
        {"empty", U"", 0x811C9DC5u},
        {"a", U"a", 0xE40C292Cu},
        {"foobar", U"foobar", 0xBF9CF968u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 32-bit hash is read as signed before widening. The empty text's 0x811C9DC5 has its
        // top bit set and so becomes 0xFFFFFFFF811C9DC5; zero extension would fail all three
        // cases.
        EXPECT_EQ(s(c.text)->hash(), static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(c.fnv))));
    }
    // Wide units feed all 32 bits, not just a byte.
    EXPECT_NE(s(U"\u0161")->hash(), s(U"\u0061")->hash());
}

TEST_F(ZStringTest, EqualityComparesTextAndMutationResetsTheHash)
{
    ZString* a = s(U"Hello");
    ZString* b = s(U"Hello");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->isEqualToString(b));
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(a->isEqualToString(nullptr));
    EXPECT_FALSE(a->isEqualToString(s(U"Hell")));
    EXPECT_FALSE(a->isEqual(ZNumber::numberWithInt(5)));

    // The result is dropped on purpose: the hash is worked out before the text changes, so a
    // remembered value that survived toLowerCase would show up in the comparison below.
    a->hash();
    a->toLowerCase();
    EXPECT_EQ(text(a), U"hello");
    EXPECT_TRUE(a->isEqualToString(s(U"hello")));
    EXPECT_EQ(a->hash(), s(U"hello")->hash());

    // Only the units from index 1 to the end go, since the length is cut to what is there.
    a->deleteCharactersInRange({1, 100});
    EXPECT_EQ(text(a), U"h");
    EXPECT_TRUE(a->isEqual(s(U"h")));
}

TEST_F(ZStringTest, LowerCaseTouchesAsciiCapitalsOnly)
{
    // '@' and '[' are the direct neighbours of A to Z, so they catch a range that is off by one.
    // U+00C9 has a lower case form but is left alone.
    ZString* mixed = s(U"AZaz@[\u00C9");
    mixed->toLowerCase();
    EXPECT_EQ(text(mixed), U"azaz@[\u00C9");
}

TEST_F(ZStringTest, DeleteCharactersInRange)
{
    struct Case {
        const char* name;
        ZRange range;
        std::u32string expected;
    };
    // A length that runs too far is cut: {4, 10} on six units deletes two. A location outside the
    // text, negative or beyond the end, makes the whole call do nothing instead of being moved
    // into range.
    const Case cases[] = {
        {"middle", {1, 2}, U"adef"},
        {"past the end stops at the end", {4, 10}, U"abcd"},
        {"at the end", {6, 3}, U"abcdef"},
        {"empty range", {2, 0}, U"abcdef"},
        {"location beyond the text", {7, 1}, U"abcdef"},
        {"negative location", {-1, 2}, U"abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZString* string = s(U"abcdef");
        string->deleteCharactersInRange(c.range);
        EXPECT_EQ(text(string), c.expected);
    }
}

TEST_F(ZStringTest, NumberParsing)
{
    struct Case {
        const char* name;
        const char32_t* text;
        int32_t intValue;
        int64_t longValue;
        double doubleValue;
        bool boolValue;
        int32_t firstInt;
    };
    // The readings follow separate rules. The integer ones stop at the first unit that does not
    // fit and clamp: 9000000000 gives INT32_MAX. The real one also takes a fraction and exponent,
    // so "1e3" is 1 as an integer but 1000 as a real, and an exponent without digits makes it 0.
    // Only lower case "true", after optional blanks, is true. firstIntValue skips ahead to the
    // first digit and ignores a sign, so "v-12.5" gives 12.
    const Case cases[] = {
        {"leading blanks then garbage", U"  42abc", 42, 42, 42.0, false, 42},
        {"no number", U"abc", 0, 0, 0.0, false, 0},
        {"negative", U"-17", -17, -17, -17.0, false, 17},
        {"plus sign", U"+5", 5, 5, 5.0, false, 5},
        {"real", U"2.75x", 2, 2, 2.75, false, 2},
        {"digit after text", U"v-12.5", 0, 0, 0.0, false, 12},
        {"beyond int32", U"9000000000", INT32_MAX, 9000000000LL, 9e9, false, INT32_MAX},
        {"true", U"true", 0, 0, 0.0, true, 0},
        {"true after blank", U" true", 0, 0, 0.0, true, 0},
        {"capital TRUE", U"TRUE", 0, 0, 0.0, false, 0},
        {"one is not true", U"1", 1, 1, 1.0, false, 1},
        {"yes", U"yes", 0, 0, 0.0, false, 0},
        {"false", U"false", 0, 0, 0.0, false, 0},
        {"empty", U"", 0, 0, 0.0, false, 0},
        // the plain form and its neighbours: each reads as the stream reads it
        {"negative real", U"-3.25", -3, -3, -3.25, false, 3},
        {"no digit before the point", U"-.5", 0, 0, -0.5, false, 5},
        {"point at the end", U"1.", 1, 1, 1.0, false, 1},
        {"exponent", U"1e3", 1, 1, 1000.0, false, 1},
        {"exponent without digits", U"1e", 1, 1, 0.0, false, 1},
        {"two points", U"1.2.3", 1, 1, 1.2, false, 1},
        {"sign alone", U"-", 0, 0, 0.0, false, 0},
        {"leading zeros", U"007", 7, 7, 7.0, false, 7},
        {"dash inside", U"1-2", 1, 1, 1.0, false, 1},
        {"beyond int64", U"99999999999999999999", INT32_MAX, INT64_MAX, 1e20, false, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZString* string = s(c.text);
        EXPECT_EQ(string->intValue(), c.intValue);
        EXPECT_EQ(string->longLongValue(), c.longValue);
        EXPECT_DOUBLE_EQ(string->doubleValue(), c.doubleValue);
        EXPECT_FLOAT_EQ(string->floatValue(), static_cast<float>(c.doubleValue));
        EXPECT_EQ(string->boolValue(), c.boolValue);
        EXPECT_EQ(string->firstIntValue(), c.firstInt);
    }
}

// Whole numbers are read by a short way; each reads bit for bit as the general reading gives it,
// from both the string and its UTF-8 bytes, at the edges of that way and just beyond them.
TEST_F(ZStringTest, WholeNumbersReadAsFloatsExactly)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so its reading must round.
    // "-0" must keep its sign.
    const char* const texts[] = {"0", "-0", "0000000", "00000000", "7", "-7", "9999999", "-9999999", "10000000",
        "16777217", "-16777217", "1234567", "12345678", "-", "--1", "1-", "-1.5", "123456.5"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string_view bytes(text);
        float expected = 0.0f;
        const auto [stop, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), expected);
        // Texts that from_chars rejects or does not read to the end, such as "--1" and "1-", give
        // no full reference value and are passed over. Two of them are checked after the loop.
        if (error != std::errc() || stop != bytes.data() + bytes.size())
            continue;
        for (const float read : {ZString::floatValueOfUtf8(bytes), ZString::createWithUtf8(text)->floatValue()}) {
            // Comparing bits tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(expected));
        }
        double wide = 0.0;
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), wide);
        EXPECT_EQ(std::bit_cast<uint64_t>(ZString::createWithUtf8(text)->doubleValue()), std::bit_cast<uint64_t>(wide));
    }
    EXPECT_EQ(ZString::floatValueOfUtf8("-"), 0.0f) << "a sign alone stays no number";
    EXPECT_EQ(ZString::floatValueOfUtf8("1-"), 1.0f) << "text after the digits is read as before";
}

TEST_F(ZStringTest, DefaultsOnlyForNullStrings)
{
    // The default stands in for a missing string only. A string that is present but holds no
    // number reads as 0 or false, even when the default is something else.
    EXPECT_EQ(ZString::toInt(nullptr, 9), 9);
    EXPECT_EQ(ZString::toInt(s(U"x"), 9), 0);
    EXPECT_EQ(ZString::toFloat(nullptr, 1.5f), 1.5f);
    EXPECT_EQ(ZString::toFloat(s(U"x"), 1.5f), 0.0f);
    EXPECT_TRUE(ZString::toBool(nullptr, true));
    EXPECT_FALSE(ZString::toBool(s(U"x"), true));
    EXPECT_TRUE(ZString::toBool(s(U"true"), false));
}

TEST_F(ZStringTest, ValueConversions)
{
    ZString* number = s(U"12.5");
    ZNumber* integer = number->toIntegerNumber();
    ZNumber* real = number->toRealNumber();
    EXPECT_EQ(integer->kind, ZValuable::Integer);
    EXPECT_EQ(integer->intValue(), 12);
    EXPECT_EQ(real->kind, ZValuable::Real);
    EXPECT_EQ(real->doubleValue(), 12.5);
    ZString* copy = number->toString();
    // toString on a string hands out a new object with the same text, so changing the result
    // leaves the original alone.
    EXPECT_NE(copy, number);
    EXPECT_TRUE(copy->isEqual(number));
}

TEST_F(ZStringTest, CreateWithFormat)
{
    struct Case {
        const char* name;
        ZString* actual;
        std::u32string expected;
    };
    // A width pads with zeros even without a 0 flag and counts digits, not the sign: "%3d" with -7
    // gives "-007". A minus flag turns the padding off. An unknown directive is copied and takes
    // no argument, so in "%x%d" the 4 goes to "%d". INT32_MIN is the edge case for the sign, since
    // its magnitude 2147483648 does not fit in int32. A null object prints as nothing, and a zero
    // unit ends both a format and an inserted string.
    const Case cases[] = {
        {"%02d:%02d", ZString::createWithFormat(s(U"%02d:%02d"), 5, 7), U"05:07"},
        {"%d negative", ZString::createWithFormat(s(U"%d"), -42), U"-42"},
        {"%3d negative pads digits", ZString::createWithFormat(s(U"%3d"), -7), U"-007"},
        {"%02d wider value", ZString::createWithFormat(s(U"%02d"), 123), U"123"},
        {"%-3d adds no zeros", ZString::createWithFormat(s(U"%-3d"), 5), U"5"},
        {"%010d", ZString::createWithFormat(s(U"%010d"), 42), U"0000000042"},
        {"%d int min", ZString::createWithFormat(s(U"%d"), INT32_MIN), U"-2147483648"},
        {"%ld", ZString::createWithFormat(s(U"%ld"), int64_t{-9000000000}), U"-9000000000"},
        {"%d:%02d", ZString::createWithFormat(s(U"%d:%02d"), 3, 9), U"3:09"},
        {"%02d:%02d:%02d", ZString::createWithFormat(s(U"%02d:%02d:%02d"), 1, 2, 30), U"01:02:30"},
        {"bannerpack_%d", ZString::createWithFormat(s(U"bannerpack_%d"), 12), U"bannerpack_12"},
        {"%@_%@", ZString::createWithFormat(s(U"%@_%@"), s(U"a"), s(U"b")), U"a_b"},
        {"%@ null", ZString::createWithFormat(s(U"%@_%@"), static_cast<ZString*>(nullptr), s(U"b")), U"_b"},
        {"%@ stops at zero unit", ZString::createWithFormat(s(U"[%@]"), ZString::createWithUtf32(U"ab\0cd", 5)), U"[ab]"},
        {"percent percent", ZString::createWithFormat(s(U"100%%")), U"100%"},
        {"trailing percent", ZString::createWithFormat(s(U"5%")), U"5%"},
        {"unknown directive kept", ZString::createWithFormat(s(U"%x%d"), 4), U"%x4"},
        {"format ends at zero unit", ZString::createWithFormat(ZString::createWithUtf32(U"a\0%d", 4), 1), U"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.actual), c.expected);
    }
}

TEST_F(ZStringTest, Splitting)
{
    struct Case {
        const char* name;
        const char32_t* text;
        const char32_t* separator;
        std::vector<std::u32string> expected;
    };
    // A piece is added for each separator, even when empty, but what follows the last separator
    // counts only if it is not empty. So "a," gives one piece, "," gives one empty piece and ""
    // gives none. Code that expects a fixed number of pieces must allow for a missing last one.
    const Case cases[] = {
        {"two", U"a,b", U",", {U"a", U"b"}},
        {"empty middle piece", U"a,,b", U",", {U"a", U"", U"b"}},
        {"leading separator", U",a", U",", {U"", U"a"}},
        {"trailing separator adds nothing", U"a,", U",", {U"a"}},
        {"two and trailing", U"a,b,", U",", {U"a", U"b"}},
        {"no separator", U"abc", U",", {U"abc"}},
        {"empty text", U"", U",", {}},
        {"long separator", U"a::b::c", U"::", {U"a", U"b", U"c"}},
        {"only separator", U",", U",", {U""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caller owns this array, hence the release below. The componentsSeparatedByString
        // form gives the same pieces, and its result is not released here.
        ZArray<ZString>* owned = s(c.text)->newComponentsSeparatedByString(s(c.separator));
        EXPECT_EQ(owned->retainCount, 1);
        EXPECT_EQ(pieces(owned), c.expected);
        for (int32_t i = 0; i < owned->count(); ++i)
            EXPECT_EQ(owned->objectAtIndex(i)->retainCount, 1) << "held by the array only";
        owned->release();
        EXPECT_EQ(pieces(s(c.text)->componentsSeparatedByString(s(c.separator))), c.expected);
    }
}

TEST_F(ZStringTest, Joining)
{
    auto* array = ZArray<ZString>::create();
    // Joining nothing gives null, not an empty string, so callers have to check for it.
    EXPECT_EQ(ZString::createByJoining(array, s(U",")), nullptr);
    ZString* only = s(U"one");
    array->addObject(only);
    // A single element comes back as the same object, not a copy. Changing the result in place
    // would then change the array's element too.
    EXPECT_EQ(ZString::createByJoining(array, s(U",")), only);
    array->addObject(s(U"two"));
    array->addObject(s(U"three"));
    EXPECT_EQ(text(ZString::createByJoining(array, s(U", "))), U"one, two, three");
}

TEST_F(ZStringTest, ConcatenatingLists)
{
    ZString* a = s(U"a");
    ZString* b = s(U"b");
    // Null entries are skipped and do not count, so this list has one real element and that very
    // object is returned, as with joining.
    ZString* onlyOne[] = {nullptr, a, nullptr};
    ZString* mixed[] = {a, nullptr, b, a};
    EXPECT_EQ(ZString::createByConcatenating(mixed, 0), nullptr);
    EXPECT_EQ(ZString::createByConcatenating(onlyOne, 3), a);
    EXPECT_EQ(text(ZString::createByConcatenating(mixed, 4)), U"aba");

    // Unlike the pool-owned results above, this string and the one from copy carry a reference
    // that the caller must release.
    ZString* owned = ZString::newConcatenation(a, b);
    EXPECT_EQ(text(owned), U"ab");
    EXPECT_EQ(owned->retainCount, 1);
    owned->release();
    ZString* copy = a->copy();
    EXPECT_EQ(text(copy), U"a");
    copy->release();
}

TEST_F(ZStringTest, Substrings)
{
    ZString* abc = s(U"abcdef");
    struct Case {
        const char* name;
        ZString* actual;
        std::u32string expected;
    };
    // All cases share one source string, so these methods must leave it unchanged. A negative
    // index counts from the end: -3 on six units starts at 3 and gives "def", and -2 ends at 4 and
    // gives "abcd". A range beyond the text gives an empty string, not null, and a negative length
    // means up to the end.
    const Case cases[] = {
        {"from index", abc->substringFromIndex(2), U"cdef"},
        {"from negative index", abc->substringFromIndex(-3), U"def"},
        {"from the length", abc->substringFromIndex(6), U""},
        {"to index", abc->substringToIndex(2), U"ab"},
        {"to negative index", abc->substringToIndex(-2), U"abcd"},
        {"to beyond the end", abc->substringToIndex(99), U"abcdef"},
        {"range", abc->substringWithRange({1, 3}), U"bcd"},
        {"range negative length runs to the end", abc->substringWithRange({3, -1}), U"def"},
        {"range past the end is clamped", abc->substringWithRange({4, 10}), U"ef"},
        {"range beyond the text is empty", abc->substringWithRange({10, 2}), U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.actual), c.expected);
    }
}

TEST_F(ZStringTest, SearchAndAffixes)
{
    ZString* abc = s(U"abcabc");
    struct Case {
        const char* name;
        const char32_t* needle;
        int32_t location;
        int32_t length;
        bool prefix;
        bool suffix;
    };
    // No match is reported as {0, 0}, the same as for an empty needle. A match at the very start
    // also has location 0, so the length is what tells it from no match: "abc" gives {0, 3}.
    const Case cases[] = {
        {"found first occurrence", U"ca", 2, 2, false, false},
        {"prefix", U"abc", 0, 3, true, true},
        {"absent", U"x", 0, 0, false, false},
        {"empty needle", U"", 0, 0, true, true},
        {"longer than the text", U"abcabcabc", 0, 0, false, false},
        {"suffix only", U"bc", 1, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZRange range = abc->rangeOfString(s(c.needle));
        EXPECT_EQ(range.location, c.location);
        EXPECT_EQ(range.length, c.length);
        EXPECT_EQ(abc->hasPrefix(s(c.needle)), c.prefix);
        EXPECT_EQ(abc->hasSuffix(s(c.needle)), c.suffix);
    }
    // A null prefix does not match, whereas an empty one does.
    EXPECT_FALSE(abc->hasPrefix(nullptr));
}

TEST_F(ZStringTest, ConversionsOut)
{
    ZString* text = ZString::createWithUtf32(U"caf\u00E9\U0001F600");
    EXPECT_EQ(text->getUtf8String(), "caf\xC3\xA9\xF0\x9F\x98\x80");
    ZData* data = text->getUtf8Data();
    // Nine bytes: three for "caf", two for U+00E9 and four for U+1F600, with no terminator
    // counted.
    ASSERT_EQ(data->length, 9);
    EXPECT_EQ(std::memcmp(data->bytes, "caf\xC3\xA9\xF0\x9F\x98\x80", 9), 0);

    // A surrogate has no UTF-8 form and ends the conversion there, so the x after it is lost as
    // well.
    const char32_t withSurrogate[] = {U'o', U'k', 0xD800, U'x', 0};
    EXPECT_EQ(ZString::createWithUtf32(withSurrogate)->getUtf8String(), "ok");

    ZString* ascii = ZString::createWithUtf32(U"Az\u0141");
    // Narrowing keeps only the low byte of a unit: U+0141 becomes 0x41, the letter A. Text beyond
    // one byte per unit needs the UTF-8 conversions.
    EXPECT_EQ(ascii->getNarrowString(), "Az\x41");
    char* copy = ascii->getCStringCopy();
    EXPECT_STREQ(copy, "Az\x41");
    // The copy is an array the caller owns, so it is freed with delete[].
    delete[] copy;

    EXPECT_EQ(ascii->length(), 3);
    EXPECT_EQ(ascii->characterAtIndex(2), U'\u0141');
    // Reading at the index just past the last unit gives zero.
    EXPECT_EQ(ascii->characterAtIndex(3), 0u);
    // The ones make the write visible: three units and a closing zero replace them all, so the
    // buffer must have room for length + 1 units.
    char32_t buffer[4] = {1, 1, 1, 1};
    ascii->getCharacters(buffer);
    EXPECT_EQ(std::u32string(buffer, 4), std::u32string(U"Az\u0141\0", 4));
    EXPECT_TRUE(s(U"")->isEmpty());
}

TEST_F(ZStringTest, Md5OfUtf8Bytes)
{
    // The digest comes back as text of 32 lower case hex digits.
    EXPECT_EQ(text(s(U"abc")->md5()), U"900150983cd24fb0d6963f7d28e17f72");
    // U+00E9 hashes as its two UTF-8 bytes C3 A9, not as one byte.
    EXPECT_EQ(text(s(U"\u00E9")->md5()), text(ZData::createWithBytes("\xC3\xA9", 2)->md5HexString()));
    EXPECT_NE(text(s(U"\u00E9")->md5()), text(ZData::createWithBytes("\xE9", 1)->md5HexString()));
}

} // namespace
