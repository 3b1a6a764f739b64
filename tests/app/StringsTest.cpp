#include "nxkit/app/Strings.h"

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "tests/app/ResourceTestSupport.h"

namespace {

/// The strings of the XML text; null when it does not parse. Autoreleased.
Strings* parseStrings(const std::string& xml)
{
    auto* document = new XMLDocument();
    document->init();
    Strings* strings = nullptr;
    if (document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())))) {
        strings = (new Strings())->initWithXml(document->root);
        strings->autorelease();
    }
    document->release();
    return strings;
}

std::string textOf(ZString* text)
{
    return text ? text->getUtf8String() : std::string("(null)");
}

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
    Strings* strings = parseStrings("<r locales=\"en,ru\"><s><en>Hi</en></s><s><ru>Da</ru></s></r>");
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(textOf(strings->getStringForLocale(0, ZString::createWithUtf8("ru"))), "(null)");
    EXPECT_EQ(textOf(strings->getStringForLocale(1, ZString::createWithUtf8("ru"))), "Da");
    EXPECT_EQ(textOf(strings->getStringForLocale(0, ZString::createWithUtf8("de"))), "(null)");
}
