#include "game/shell/PreferenceKeys.h"

#include "nxkit/core/ZString.h"

#include <charconv>
#include <initializer_list>
#include <string>

namespace {

// never released: the pool's count is taken over by the key
ZString* permanentKey(const char* text)
{
    ZString* key = ZString::createWithUtf8(text);
    key->retain();
    return key;
}

// keys carry their numbers unsigned
void appendNumber(std::u32string& key, int32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), static_cast<uint32_t>(value)).ptr;
    key.append(digits, end);
}

/// The base's text with the numbers appended, each after the separator when one is given; built in the
/// string's own units, as progress reads hundreds of these a screen.
ZString* keyWithNumbers(const ZString* base, std::initializer_list<int32_t> numbers, bool separated)
{
    // room for every number: one allocation, handed to the string as it is
    std::u32string key;
    key.reserve(base->getText().size() + numbers.size() * 11);
    key = base->getText();
    for (const int32_t value : numbers) {
        if (separated)
            key.push_back(U'_');
        appendNumber(key, value);
    }
    return ZString::createWithUtf32String(std::move(key));
}

} // namespace

#define MOK2_DEFINE_PREFERENCE_KEY(name, text) ZString* const name = permanentKey(text);
MOK2_PREFERENCE_KEYS(MOK2_DEFINE_PREFERENCE_KEY)
#undef MOK2_DEFINE_PREFERENCE_KEY

#define MOK2_KEY_TEXT(name, text) text,
const char* const preferenceKeyTexts[] = {MOK2_PREFERENCE_KEYS(MOK2_KEY_TEXT)};
#undef MOK2_KEY_TEXT
const int preferenceKeyCount = sizeof(preferenceKeyTexts) / sizeof(preferenceKeyTexts[0]);

ZString* makePrefsKey(ZString* base, int32_t a)
{
    return keyWithNumbers(base, {a}, true);
}

ZString* makePrefsKey(ZString* base, int32_t a, int32_t b)
{
    return keyWithNumbers(base, {a, b}, true);
}

ZString* makeAppendedPrefsKey(ZString* base, int32_t n)
{
    return keyWithNumbers(base, {n}, false);
}
