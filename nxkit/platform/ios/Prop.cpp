#include "nxkit/platform/ios/Prop.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

std::string Prop<std::string>::get() const
{
    if (!Preferences::instance)
        return {};
    ZString* value = Preferences::instance->getStringForKey(ZString::createWithUtf8(m_key.c_str()), nullptr);
    return value ? value->getUtf8String() : std::string();
}

void Prop<std::string>::set(const std::string& value, bool saveNow) const
{
    if (!Preferences::instance)
        return;
    Preferences::instance->setStringForKey(ZString::createWithUtf8(value.c_str()), ZString::createWithUtf8(m_key.c_str()), saveNow);
}
