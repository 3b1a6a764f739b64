#pragma once

#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZRange.h"
#include "nxkit/core/ZValuable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ZData;

/// Immutable-once-shared UTF-32 text with a cached FNV-1a hash. Factories
/// named create... return autoreleased strings; copy and new... return owned
/// ones.
class ZString : public ZValuable {
public:
    // Factories, autoreleased.

    /// Each byte becomes one code unit (sign-extended); for ASCII text.
    /// length -1: up to the first zero byte.
    static ZString* createWithCString(const char* bytes, int32_t length = -1);
    /// The bytes decoded as UTF-8 (NX::utf8ToUtf32). length -1: up to the first zero byte.
    static ZString* createWithUtf8(const char* bytes, int32_t length = -1);
    /// The units copied as they are. length -1: up to the first zero unit.
    static ZString* createWithUtf32(const char32_t* units, int32_t length = -1);
    /// The units taken over as they are, without a copy.
    static ZString* createWithUtf32String(std::u32string units);
    /// The whole text decoded as UTF-8, zero bytes included.
    static ZString* createWithStdString(const std::string& text);
    static ZString* createWithString(const ZString* other);
    static ZString* createCopy(const ZString* other);
    static ZString* createWithInt(int32_t value);
    static ZString* createWithLong(int64_t value);
    /// printf-like: "%@" takes a ZString* (null writes nothing), "%d" an
    /// int32_t, "%ld" an int64_t, "%02d"/"%5d" an int32_t zero-padded.
    static ZString* createWithFormat(const ZString* format, ...);
    /// Null for an empty array, the only element itself for one element.
    static ZString* createByJoining(const ZArray<ZString>* items, const ZString* separator);
    static ZString* concat(const ZString* a, const ZString* b);
    static ZString* concat(const ZString* a, const char32_t* b);
    static ZString* concat(const char32_t* a, const ZString* b);
    static ZString* concat(const ZString* a, const std::string& b);
    /// Null entries are skipped; a single non-null entry is returned itself.
    static ZString* createByConcatenating(ZString* const* strings, int32_t count);

    /// "%1"-style formatting (NX::formatString), autoreleased.
    template <class... Args>
    static ZString* format(const std::string& text, const Args&... args)
    {
        return createWithStdString(NX::formatString(text, args...));
    }
    template <class... Args>
    static ZString* format(const ZString* text, const Args&... args)
    {
        return format(text->getUtf8String(), args...);
    }

    // Owned results: the caller releases them.

    ZString* copy() const;
    static ZString* newConcatenation(const ZString* a, const ZString* b);
    /// createWithUtf8 without the pool, up to the first zero byte: for the many strings of a parsed document.
    static ZString* newWithUtf8(const char* bytes);
    /// The same for length bytes, zero bytes included.
    static ZString* newWithUtf8(const char* bytes, std::size_t length);
    /// Pieces between separators; a trailing separator adds no empty piece.
    ZArray<ZString>* newComponentsSeparatedByString(const ZString* separator) const;

    // Queries.

    int32_t length() const { return static_cast<int32_t>(m_text.size()); }
    bool isEmpty() const { return m_text.empty(); }
    /// Zero beyond the text.
    char32_t characterAtIndex(int32_t index) const;
    /// Copies the units and a terminating zero into buffer (length + 1 units).
    void getCharacters(char32_t* buffer) const;
    const std::u32string& getText() const { return m_text; }
    bool isEqualToString(const ZString* other) const;
    bool hasPrefix(const ZString* other) const;
    bool hasSuffix(const ZString* other) const;
    /// {first index, needle length}; {0, 0} when empty, longer or absent.
    ZRange rangeOfString(const ZString* needle) const;
    /// A negative length runs to the end. Positions are clamped to the text.
    ZString* substringWithRange(ZRange range) const;
    /// A negative index counts from the end.
    ZString* substringFromIndex(int32_t index) const;
    /// A negative count counts from the end.
    ZString* substringToIndex(int32_t count) const;
    ZArray<ZString>* componentsSeparatedByString(const ZString* separator) const;

    // Conversions out.

    std::string getUtf8String() const;
    /// Autoreleased UTF-8 bytes without a terminating zero.
    ZData* getUtf8Data() const;
    /// Each unit cut to its low 8 bits; for ASCII text.
    std::string getNarrowString() const;
    /// new[]-allocated, zero-terminated, each unit cut to 8 bits.
    char* getCStringCopy() const;
    /// 32 lower-case hex digits of the MD5 of the UTF-8 bytes.
    ZString* md5() const;

    // Number parsing: leading blanks, optional sign, stops at the first
    // character that does not fit; 0 or false when nothing could be read.

    int32_t intValue() const;
    int64_t longLongValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// Only the word "true" is true.
    bool boolValue() const;
    /// The first run of digits, never negative.
    int32_t firstIntValue() const;
    /// intValue, longLongValue and floatValue of the string the UTF-8 bytes make, which is made only
    /// when they are not all ASCII.
    static int32_t intValueOfUtf8(std::string_view bytes);
    static int64_t longLongValueOfUtf8(std::string_view bytes);
    static float floatValueOfUtf8(std::string_view bytes);
    /// Every byte below 0x80: the bytes are, unit for unit, the text of the string they make.
    static bool isAscii(std::string_view bytes);
    static int32_t toInt(const ZString* string, int32_t defaultValue);
    static float toFloat(const ZString* string, float defaultValue);
    static bool toBool(const ZString* string, bool defaultValue);

    // Mutation, before the string is shared.

    virtual void deleteCharactersInRange(ZRange range);
    /// ASCII 'A'..'Z' only.
    void toLowerCase();

    bool isEqual(const ZObject* other) const override;
    uint64_t hash() const override;
    const char* className() const override { return "ZString"; }
    ZString* toString() const override;
    ZNumber* toIntegerNumber() const override;
    ZNumber* toRealNumber() const override;

private:
    ZString() { kind = String; }
    static ZString* createWithText(std::u32string text);
    static ZString* newWithText(std::u32string text);

    std::u32string m_text;
    /// 0: not computed yet.
    mutable int32_t m_cachedHash = 0;
};
