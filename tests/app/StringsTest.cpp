/*
 * Parses small XML texts into Strings objects and checks which locale's text a lookup by index
 * gives. The result depends on three things: the locales attribute of the XML, the locale chosen
 * with setLocale, and the index of a child element under the root. The last test also looks inside
 * the object, to see which locales' texts have been read so far.
 */
#include "nxkit/app/Strings.h"

#include "nxkit/app/LocaleSet.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "tests/app/ResourceTestSupport.h"

namespace {

/// The strings of the XML text; null when it does not parse. Autoreleased.
Strings* parseStrings(const std::string& xml)
{
    Strings* strings = (new Strings())->initWithData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
    if (strings)
        strings->autorelease();
    return strings;
}

// Turns null into "(null)", so a missing text can be an expected value in a table row and shows up
// readably when a check fails.
std::string textOf(ZString* text)
{
    return text ? text->getUtf8String() : std::string("(null)");
}

// The index counts the root's child elements from 0, whatever their tag names.
struct LookupCase {
    const char* name;
    const char* xml;
    const char* locale;
    int32_t index;
    const char* expected;
};

// the test application speaks en (first), de and ru
const LookupCase kLookupCases[] = {
    {"preferred locale", "<r locales=\"en,ru\"><s><en>Hi</en><ru>Privet</ru></s></r>", "ru", 0, "Privet"},
    {"not in the file: default", "<r locales=\"en,ru\"><s><en>Hi</en><ru>Privet</ru></s></r>", "de", 0, "Hi"},
    {"missing text: default", "<r locales=\"en,ru\"><s><en>Hi</en></s></r>", "ru", 0, "Hi"},
    {"missing in both", "<r locales=\"en,ru\"><s><ru>Privet</ru></s></r>", "en", 0, "(null)"},
    {"single locale is the default whatever the preference", "<r locales=\"ru\"><s><ru>Privet</ru></s></r>", "en", 0,
     "Privet"},
    {"locale not an application language gets no set", "<r locales=\"en,fr\"><s><en>Hi</en><fr>Salut</fr></s></r>",
     "fr", 0, "Hi"},
    {"every child element counts", "<r locales=\"en,ru\"><a/><b><en>Second</en></b></r>", "en", 1, "Second"},
    {"index past the end", "<r locales=\"en,ru\"><s><en>Hi</en></s></r>", "en", 5, "(null)"},
    {"no locales attribute", "<r><s><en>Hi</en></s></r>", "en", 0, "(null)"},
};

} // namespace

using StringsTest = ResourceTest;

TEST_F(StringsTest, LooksUpByPreferredLocaleThenDefault)
{
    // The locale is set after parsing, so a lookup has to follow the locale current at that
    // moment. In the second row "de" is not among "en,ru", so the first locale listed, en,
    // supplies "Hi".
    for (const LookupCase& c : kLookupCases) {
        SCOPED_TRACE(c.name);
        Strings* strings = parseStrings(c.xml);
        ASSERT_NE(strings, nullptr);
        setLocale(c.locale);
        EXPECT_EQ(textOf(strings->getString(c.index)), c.expected);
    }
}

TEST_F(StringsTest, ForLocaleHasNoFallback)
{
    // Element 0 has no ru text. getString would fall back to "Hi" there, while getStringForLocale
    // gives null.
    Strings* strings = parseStrings("<r locales=\"en,ru\"><s><en>Hi</en></s><s><ru>Da</ru></s></r>");
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(textOf(strings->getStringForLocale(0, ZString::createWithUtf8("ru"))), "(null)");
    EXPECT_EQ(textOf(strings->getStringForLocale(1, ZString::createWithUtf8("ru"))), "Da");
    EXPECT_EQ(textOf(strings->getStringForLocale(0, ZString::createWithUtf8("de"))), "(null)");
}

// each locale held costs about the file's size: the default's and the current one's texts are read at once,
// another's from the kept bytes when first looked up, with the same texts
TEST_F(StringsTest, ReadsAnotherLocaleWhenFirstLookedUp)
{
    // Must come before parsing: the current locale decides which texts are read at once, here de
    // beside the default en.
    setLocale("de");
    Strings* strings = parseStrings("<r locales=\"en,de,ru\"><s><en>Hi</en><de>Hallo</de><ru>Privet</ru></s></r>");
    ASSERT_NE(strings, nullptr);
    // Gives -1 when the locale has no set at all, so the 0 expected for ru means a set that exists
    // but is not filled yet.
    auto held = [strings](const char* code) {
        auto* set = static_cast<LocaleSet*>(strings->locales->objectForKey(ZString::createWithUtf8(code)));
        return set ? set->strings->count() : -1;
    };
    EXPECT_EQ(held("en"), 1);
    EXPECT_EQ(held("de"), 1);
    EXPECT_EQ(held("ru"), 0);
    EXPECT_EQ(textOf(strings->getString(0)), "Hallo");
    setLocale("ru");
    EXPECT_EQ(textOf(strings->getString(0)), "Privet");
    EXPECT_EQ(held("ru"), 1);
}
