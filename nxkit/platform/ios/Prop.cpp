/*
 * Passes typed reads and writes on to the shared preferences, looking the instance up on each
 * call, so a property may exist before the preferences do.
 */
#include "nxkit/platform/ios/Prop.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace {

ZString* keyOf(const std::string& key)
{
    return ZString::createWithUtf8(key.c_str());
}

} // namespace

std::string Prop<std::string>::get() const
{
    if (!Preferences::instance)
        return {};
    // With null as the default, an absent key and missing preferences both read as an empty
    // string.
    ZString* value = Preferences::instance->getStringForKey(keyOf(m_key), nullptr);
    return value ? value->getUtf8String() : std::string();
}

void Prop<std::string>::set(const std::string& value, bool saveNow) const
{
    // Without preferences the write is dropped silently, as in the other setters.
    if (Preferences::instance)
        Preferences::instance->setStringForKey(ZString::createWithStdString(value), keyOf(m_key), saveNow);
}

bool Prop<bool>::get() const
{
    return Preferences::instance && Preferences::instance->getBooleanForKey(keyOf(m_key), false);
}

void Prop<bool>::set(bool value, bool saveNow) const
{
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(value, keyOf(m_key), saveNow);
}

int32_t Prop<int>::get() const
{
    // A stored 0 and an absent key look the same to the caller.
    return Preferences::instance ? Preferences::instance->getIntForKey(keyOf(m_key), 0) : 0;
}

void Prop<int>::set(int32_t value, bool saveNow) const
{
    if (Preferences::instance)
        Preferences::instance->setIntForKey(value, keyOf(m_key), saveNow);
}
