#include "nxkit/platform/ios/DeviceInformation.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

struct LocaleCase {
    const char* name;
    std::string locale;
    std::string language;
    std::string country;
};

TEST(DeviceInformation, LanguageAndCountryFromLocaleNames)
{
    const LocaleCase cases[] = {
        {"full", "de_AT.UTF-8@euro", "de-at", "AT"},
        {"no codeset", "pt_BR", "pt-br", "BR"},
        {"language only", "fr", "fr", ""},
        {"language with codeset", "ja.UTF-8", "ja", ""},
        {"C locale", "C", "en", ""},
        {"C with codeset", "C.UTF-8", "en", ""},
        {"POSIX", "POSIX", "en", ""},
        {"empty", "", "en", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZNative::languageFromLocaleName(c.locale), c.language);
        EXPECT_EQ(ZNative::countryFromLocaleName(c.locale), c.country);
    }
}

struct EnvironmentCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string expected;
};

TEST(DeviceInformation, LocaleVariablesTakePrecedenceInOrder)
{
    const EnvironmentCase cases[] = {
        {"LC_ALL wins", "sv_SE.UTF-8", "de_DE", "en_GB", "sv_SE.UTF-8"},
        {"then LC_MESSAGES", "", "de_DE", "en_GB", "de_DE"},
        {"then LANG", nullptr, nullptr, "en_GB", "en_GB"},
        {"none", nullptr, nullptr, nullptr, "C"},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool wasSet[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        wasSet[i] = value != nullptr;
        saved[i] = value ? value : "";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(ZNative::localeNameFromEnvironment(), c.expected);
    }
    setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_EQ(ZNative::getPreferredLanguage()->getUtf8String(), "es-mx");
    EXPECT_EQ(ZNative::getCountryCode()->getUtf8String(), "MX");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ZNative::getCountryCode(), nullptr);
    for (int i = 0; i < 3; ++i) {
        if (wasSet[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
    ZAutoreleasePool::drain();
}

struct OffsetCase {
    const char* name;
    int64_t seconds;
    std::string text;
};

TEST(DeviceInformation, TimeZoneOffsetText)
{
    const OffsetCase cases[] = {
        {"utc", 0, "+0000"},
        {"one hour east", 3600, "+0100"},
        {"half hour west", -16200, "-0430"},
        {"quarter hours", 20700, "+0545"},
        {"far east", 50400, "+1400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZNative::formatTimeZoneOffset(c.seconds), c.text);
    }
    std::string now = ZNative::getTimeZoneOffset()->getUtf8String();
    EXPECT_EQ(now.size(), 5u);
    ZAutoreleasePool::drain();
}

TEST(DeviceInformation, DeviceAnswers)
{
    EXPECT_FLOAT_EQ(ZNative::displayUnitFor(2.0f, true), 104.0f);
    EXPECT_FLOAT_EQ(ZNative::displayUnitFor(3.0f, false), 192.0f);

    setenv("NXKIT_DEVICE_TABLET", "1", 1);
    setenv("NXKIT_DEVICE_MODEL", "iPad8,1", 1);
    EXPECT_TRUE(ZNative::isTablet());
    EXPECT_EQ(ZNative::getPlatformName()->getUtf8String(), "iphone");
    EXPECT_EQ(ZNative::getDeviceModel()->getUtf8String(), "iPad8,1");
    unsetenv("NXKIT_DEVICE_TABLET");
    unsetenv("NXKIT_DEVICE_MODEL");
    EXPECT_FALSE(ZNative::isTablet());
    EXPECT_FALSE(ZNative::getDeviceModel()->isEmpty());
    EXPECT_FALSE(ZNative::getOSVersion()->isEmpty());
    EXPECT_TRUE(ZNative::getCarrierCode()->isEmpty());
    EXPECT_EQ(ZNative::getPlatformKind(), 0);
    ZAutoreleasePool::drain();
}
