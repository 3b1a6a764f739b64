#include "game/shell/PreferenceKeys.h"

#include "nxkit/core/ZString.h"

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
std::string number(int32_t value)
{
    return std::to_string(static_cast<uint32_t>(value));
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
    return ZString::createWithStdString(base->getUtf8String() + "_" + number(a));
}

ZString* makePrefsKey(ZString* base, int32_t a, int32_t b)
{
    return ZString::createWithStdString(base->getUtf8String() + "_" + number(a) + "_" + number(b));
}

ZString* makeAppendedPrefsKey(ZString* base, int32_t n)
{
    return ZString::createWithStdString(base->getUtf8String() + number(n));
}
