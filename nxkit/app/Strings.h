#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class LocaleSet;
class XMLNode;
class ZDictionary;
class ZString;

/// The localized strings file ("strings.xml"): each child of the root is one
/// string, each of its children the text in the locale its name gives. The
/// locale is read from "PREFS_LOCALE" at every lookup, so a language change
/// needs no reload.
class Strings : public ZObject {
public:
    /// Parses the root; a root without "locales" gives no locales.
    virtual Strings* initWithXml(XMLNode* root);
    void dealloc() override;
    const char* className() const override { return "Strings"; }

    /// The text in the current locale when the file has two or more locales
    /// and that locale has it, else the default locale's; null when neither.
    virtual ZString* getString(int32_t index);
    /// The text in that locale only; no fallback.
    virtual ZString* getStringForLocale(int32_t index, const ZString* locale);
    virtual void parse(XMLNode* root);

    /// Locale code → `LocaleSet`; owned.
    ZDictionary* locales = nullptr;
    /// Held by `locales`; may be null.
    LocaleSet* defaultLocale = nullptr;
};
