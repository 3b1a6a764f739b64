/*
 * Turns the strings file into one text table per locale and looks texts up by index.
 * initWithData() keeps a packed copy of the bytes, parses them and fills the tables of the default
 * and the current locale. A lookup in another locale unpacks and parses the bytes again, once, to
 * fill that table. The filled flag of each set tells the lookup whether this still has to happen.
 */
#include "nxkit/app/Strings.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/LocaleSet.h"
#include "nxkit/core/PackedBytes.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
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

// On failure the object releases itself and returns null, so the caller must not release it again.
// The packed bytes are taken before parsing, and dealloc() lets go of them on that path too.
Strings* Strings::initWithData(ZData* xml)
{
    if (!ZObject::init())
        return nullptr;
    locales = (new ZDictionary())->init();
    defaultLocale = nullptr;
    source = PackedBytes::createWithData(xml);
    if (source)
        source->retain();
    auto* document = new XMLDocument();
    document->init();
    const bool parsed = xml && document->parseData(xml) && document->root;
    if (parsed)
        parse(document->root);
    document->release();
    if (!parsed) {
        release();
        return nullptr;
    }
    return this;
}

void Strings::dealloc()
{
    zReleaseHeld(locales);
    locales = nullptr;
    defaultLocale = nullptr;
    zReleaseHeld(source);
    source = nullptr;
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
        // The default is the application's first language when the file lists it. A file that
        // lists a single locale uses that one, provided the application supports it; otherwise
        // there is no default and getString() may end in null.
        if (text == languages.front() || codes->count() == 1)
            defaultLocale = set;
    }
    // the other locales' texts wait in the kept bytes: each locale held costs about as much as the file
    std::vector<LocaleSet*> sets;
    if (defaultLocale)
        sets.push_back(defaultLocale);
    ZString* current =
        Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
    auto* preferred = current ? static_cast<LocaleSet*>(locales->objectForKey(current)) : nullptr;
    // Skipped when it is the default already, so no set is listed twice.
    if (preferred && preferred != defaultLocale)
        sets.push_back(preferred);
    fill(root, sets);
}

// The position of a string among the root's children is its index, so the order in the file is
// what callers' numbers depend on. Locales outside the given sets are passed over.
void Strings::fill(XMLNode* root, const std::vector<LocaleSet*>& sets)
{
    ZArray<XMLNode>* strings = root->getChildren();
    for (int32_t i = 0; i < strings->count(); ++i) {
        XMLNode* string = strings->objectAtIndex(i);
        if (!string)
            continue;
        ZArray<XMLNode>* texts = string->getChildren();
        for (int32_t j = 0; j < texts->count(); ++j) {
            XMLNode* text = texts->objectAtIndex(j);
            auto* set = text && text->name ? static_cast<LocaleSet*>(locales->objectForKey(text->name)) : nullptr;
            if (set && std::find(sets.begin(), sets.end(), set) != sets.end())
                set->strings->setObjectAtIndex(text->text, i);
        }
    }
    // Marked even when the file held no text for the set, which keeps later lookups from parsing
    // again.
    for (LocaleSet* set : sets)
        set->filled = true;
}

void Strings::fillFromSource(LocaleSet* set)
{
    auto* document = new XMLDocument();
    document->init();
    // the bytes parsed once already; a set that cannot be read stays empty rather than read again
    const ZData* bytes = source ? source->unpack() : nullptr;
    if (bytes && document->parseData(bytes) && document->root)
        fill(document->root, {set});
    set->filled = true;
    document->release();
}

ZString* Strings::getString(int32_t index)
{
    // With a single locale the preference is not even read, and the default serves every lookup.
    if (locales->count() >= 2 && Preferences::instance) {
        ZString* current = Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr);
        if (ZString* text = current ? getStringForLocale(index, current) : nullptr)
            return text;
    }
    return textAt(defaultLocale, index);
}

ZString* Strings::getStringForLocale(int32_t index, const ZString* locale)
{
    auto* set = static_cast<LocaleSet*>(locales->objectForKey(locale));
    // The first lookup in such a locale pays for a whole parse; later ones only read the table.
    if (set && !set->filled)
        fillFromSource(set);
    return textAt(set, index);
}
