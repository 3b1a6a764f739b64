#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>
#include <vector>

class LocaleSet;
class PackedBytes;
class XMLNode;
class ZData;
class ZDictionary;
class ZString;

/// The localized strings file ("strings.xml"): each child of the root is one
/// string, each of its children the text in the locale its name gives. The
/// locale is read from "PREFS_LOCALE" at every lookup, so a language change
/// needs no reload. The texts of the default and the current locale are read
/// at once; another locale's from the file's bytes, kept packed, when first looked up.
class Strings : public ZObject {
public:
    /// Parses the file's bytes; null when they are not XML with a root. A root
    /// without "locales" gives no locales.
    virtual Strings* initWithData(ZData* xml);
    void dealloc() override;
    const char* className() const override { return "Strings"; }

    /// The text in the current locale when the file has two or more locales
    /// and that locale has it, else the default locale's; null when neither.
    virtual ZString* getString(int32_t index);
    /// The text in that locale only; no fallback.
    virtual ZString* getStringForLocale(int32_t index, const ZString* locale);
    /// Makes a set for each listed locale the application speaks and reads the
    /// texts of the default and the current one.
    virtual void parse(XMLNode* root);

    /// Locale code → `LocaleSet`; owned.
    ZDictionary* locales = nullptr;
    /// Held by `locales`; may be null.
    LocaleSet* defaultLocale = nullptr;

private:
    /// Reads the texts of the sets from the root and marks them filled.
    void fill(XMLNode* root, const std::vector<LocaleSet*>& sets);
    /// Reads the set's texts from the kept bytes.
    void fillFromSource(LocaleSet* set);

    /// The file's bytes, packed; owned.
    PackedBytes* source = nullptr;
};
