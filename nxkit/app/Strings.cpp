#include "nxkit/app/Strings.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/LocaleSet.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

ZString* textAt(const LocaleSet* set, int32_t index)
{
    return set ? set->strings->objectAtIndex(index) : nullptr;
}

} // namespace

Strings* Strings::initWithXml(XMLNode* root)
{
    if (!ZObject::init())
        return nullptr;
    locales = (new ZDictionary())->init();
    defaultLocale = nullptr;
    parse(root);
    return this;
}

void Strings::dealloc()
{
    zReleaseHeld(locales);
    locales = nullptr;
    defaultLocale = nullptr;
    ZObject::dealloc();
}

void Strings::parse(XMLNode* root)
{
    if (!root)
        return;
    ZString* listed = root->getAttribute(ZString::createWithCString("locales"), nullptr);
    if (!listed)
        return;
    const std::vector<std::string> languages = NX::Application::instance()->getSupportedLanguages();
    ZArray<ZString>* codes = listed->componentsSeparatedByString(ZString::createWithCString(","));
    for (int32_t i = 0; i < codes->count(); ++i) {
        ZString* code = codes->objectAtIndex(i);
        const std::string text = code ? code->getUtf8String() : std::string();
        if (std::find(languages.begin(), languages.end(), text) == languages.end())
            continue;
        auto* set = (new LocaleSet())->init();
        locales->setObjectForKey(set, code);
        set->release();
        if (text == languages.front() || codes->count() == 1)
            defaultLocale = set;
    }
    ZArray<XMLNode>* strings = root->getChildren();
    for (int32_t i = 0; i < strings->count(); ++i) {
        XMLNode* string = strings->objectAtIndex(i);
        if (!string)
            continue;
        ZArray<XMLNode>* texts = string->getChildren();
        for (int32_t j = 0; j < texts->count(); ++j) {
            XMLNode* text = texts->objectAtIndex(j);
            auto* set = text && text->name ? static_cast<LocaleSet*>(locales->objectForKey(text->name)) : nullptr;
            if (set)
                set->strings->setObjectAtIndex(text->text, i);
        }
    }
}

ZString* Strings::getString(int32_t index)
{
    if (locales->count() >= 2 && Preferences::instance) {
        ZString* current = Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr);
        if (ZString* text = current ? getStringForLocale(index, current) : nullptr)
            return text;
    }
    return textAt(defaultLocale, index);
}

ZString* Strings::getStringForLocale(int32_t index, const ZString* locale)
{
    return textAt(static_cast<LocaleSet*>(locales->objectForKey(locale)), index);
}
