#include "game/shell/PreferenceKeys.h"

#include "nxkit/core/ZString.h"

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
    for (const char digit : std::to_string(static_cast<uint32_t>(value)))
        key.push_back(static_cast<char32_t>(digit));
}

/// The base's text with the numbers appended, each after the separator when one is given; built in the
/// string's own units, as progress reads hundreds of these a screen.
ZString* keyWithNumbers(const ZString* base, std::initializer_list<int32_t> numbers, bool separated)
{
    std::u32string key = base->getText();
    for (const int32_t value : numbers) {
        if (separated)
            key.push_back(U'_');
        appendNumber(key, value);
    }
    return ZString::createWithUtf32(key.data(), static_cast<int32_t>(key.size()));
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
