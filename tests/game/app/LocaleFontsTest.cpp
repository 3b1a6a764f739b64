#include "tests/game/app/ShellApp.h"

#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ZString.h"

#include <cstdint>

namespace {

/// A stored language and the variants of the two text fonts it reads.
struct LanguageFonts {
    const char* locale = nullptr;
    int64_t big = -1;
    int64_t small = -1;
};

const LanguageFonts kLanguages[] = {
    {"de", FNT_BIG_FONT_EU, FNT_SMALL_FONT_EU}, {"en", FNT_BIG_FONT, FNT_SMALL_FONT},
    {"ru", FNT_BIG_FONT_RU, FNT_SMALL_FONT_RU}, {"ja", FNT_BIG_FONT, FNT_SMALL_FONT},
    {"tr", FNT_BIG_FONT_EU, FNT_SMALL_FONT_EU},
};

const int64_t kAllVariants[] = {FNT_BIG_FONT,    FNT_SMALL_FONT,    FNT_BIG_FONT_EU,
                                FNT_SMALL_FONT_EU, FNT_BIG_FONT_RU, FNT_SMALL_FONT_RU};

class LocaleFontsTest : public ShellAppTest {
protected:
    /// Launches again over the data folder with the language stored, the age given and the intro still to play.
    void relaunchIn(const char* locale)
    {
        if (!app)
            launch();
        setUserAge(30);
        ShellSettings::setBool("PREFS_PLAY_INTRO", true);
        Preferences::instance->setStringForKey(ZString::createWithUtf8(locale), Preferences::localeKey(), false);
        relaunch();
    }

    /// The language's two variants are in the table of loaded resources and no other.
    void expectOnlyFontsOf(const LanguageFonts& language) const
    {
        ResourceMgr* manager = app->getResourceMgr();
        // the table itself: the product's manager answers the two plain ids with the language's composite
        for (int64_t font : kAllVariants)
            EXPECT_EQ(manager->ResourceMgr::getResource(font) != nullptr,
                      font == language.big || font == language.small)
                << font;
    }
};

} // namespace

TEST_F(LocaleFontsTest, TheStoredLanguagesFontsAloneStayLoadedThroughTheLevelAndAfterIt)
{
    for (const LanguageFonts& language : kLanguages) {
        SCOPED_TRACE(language.locale);
        relaunchIn(language.locale);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        {
            SCOPED_TRACE("the level, which the start-up preloaded");
            expectOnlyFontsOf(language);
        }
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
        {
            SCOPED_TRACE("the map, the level left");
            expectOnlyFontsOf(language);
        }
    }
}
