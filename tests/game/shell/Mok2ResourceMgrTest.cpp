/*
 * Checks a resource manager that picks its asset class from the usable screen area and answers a
 * font id with a composite: the bitmap font of the stored language first, then the system font for
 * characters it lacks. Most tests store a locale, queue and load the localized fonts, and compare
 * what the override returns with what the base lookup returns for the variant's own id. The
 * locale, the screen size and the font file hook are shared state, so the order of set-up matters.
 * Further tests cover the choice of music and tap sounds, and the last one draws text into a GL
 * frame and counts its pixels.
 */
#include "game/shell/Mok2ResourceMgr.h"

#include "game/shell/PreferenceKeys.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/text/FreeTypeFace.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/TestAssets.h"
#include "tests/game/shell/QueueRecorder.h"
#include "tests/support/TenLanguagesApplication.h"
#include "tests/text/render/TextRenderFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// the ten languages, so that the strings file keeps every one
class Mok2Application : public TenLanguagesApplication {
public:
    // init() hands back the manager itself, so construction and set-up fit in one expression.
    ResourceMgr* createResourceMgr() override { return (new Mok2ResourceMgr())->init(); }
};

// Changes the stored language and loads nothing. A test that also needs the variant's bitmap fonts
// in memory calls loadFonts instead.
void storeLocale(const char* language)
{
    Preferences::instance->setStringForKey(ZString::createWithUtf8(language), Preferences::localeKey(), false);
}

/// The font a composite wrapper draws a character with.
std::shared_ptr<NX3::IFont> fontFor(ZObject* wrapper, char32_t character)
{
    // A null wrapper, or one of another class, makes the cast null and the result an empty
    // pointer, so a caller that dereferences the result must be sure of its wrapper.
    auto* fonts = dynamic_cast<NX2FontResourceWrapper*>(wrapper);
    return fonts ? fonts->getFontResource()->getFont()->getGlyph(character).font : nullptr;
}

// The whole font behind a wrapper. For a composite this is the font to ask for getPrimaryFont();
// for a variant fetched through the base lookup it is the bitmap font itself. Comparing the two
// shows which variant the composite was built on.
std::shared_ptr<NX3::IFont> fontOf(ZObject* wrapper)
{
    auto* fonts = dynamic_cast<NX2FontResourceWrapper*>(wrapper);
    return fonts ? fonts->getFontResource()->getFont() : nullptr;
}

/// The sample bundle under the product's manager, with the text services and a GL context.
class Mok2ResourceMgrTest : public TextRenderFixture {
protected:
    void SetUp() override
    {
        TextRenderFixture::SetUp();
        // The system font finds its file on the host through this hook. It is shared by the whole
        // process, so it is set before any fallback character is looked up and cleared again in
        // TearDown.
        NX2::SystemFont::fontFileLookup = findFontFile;
        manager = assets.resources();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // manager of another class.
        ASSERT_STREQ(manager->className(), "Mok2ResourceMgr");
    }

    // Stores the language before queueing, so that the group is queued for that language. Fonts
    // from an earlier call stay loaded: calling this for "ru" and then for "en" leaves both
    // variants in memory.
    void loadFonts(const char* language)
    {
        storeLocale(language);
        queueLocalizedResources(manager, GROUP_localized_font);
        manager->loadQueued(true);
    }

    void TearDown() override
    {
        NX2::SystemFont::fontFileLookup = nullptr;
        TextRenderFixture::TearDown();
    }

    TestAssets assets{new Mok2Application(), NX_BUNDLE_DIR};
    // Borrowed from assets and not released here, unlike the managers that the screen area test
    // creates for itself.
    ResourceMgr* manager = nullptr;
};

} // namespace

// The height that counts is the drawable height less the top inset: 1636 - 100 = 1536 gives class
// 5, just as a plain 2048 x 1536 does.
TEST(Mok2ResourceMgrClasses, UsableScreenAreaPicksTheAssetSet)
{
    struct Case {
        const char* name = nullptr;
        float width = 0.0f, height = 0.0f, insetTop = 0.0f;
        int32_t currentClass = 0;
        // Compared as a whole vector, so the order counts too: class 5 falls back to 3 before 2.
        std::vector<int32_t> fallbacks;
    };
    // Rows sit one pixel either side of a limit: width 1023 gives class 2 and 1024 gives class 3,
    // while height 1535 gives class 3 and 1536 gives class 5.
    const Case cases[] = {
        {"640 x 960", 640, 960, 0, 2, {5}},
        {"640 x 1136", 640, 1136, 0, 2, {5}},
        {"just under 1024 x 768", 1023, 768, 0, 2, {5}},
        {"1024 x 768", 1024, 768, 0, 3, {2}},
        {"2048 x 1536", 2048, 1536, 0, 5, {3, 2}},
        {"2048 x 1536 less its safe-area inset", 2048, 1636, 100, 5, {3, 2}},
        {"2048 x 1535", 2048, 1535, 0, 3, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenSizeMgr::setDrawableSize(static_cast<int32_t>(c.width), static_cast<int32_t>(c.height));
        ScreenSizeMgr::setSafeAreaInsets(c.insetTop, 0, 0, 0);
        // Made anew for each row, after the size and the insets are set, because the class is
        // picked from them.
        auto* manager = (new Mok2ResourceMgr())->init();
        EXPECT_EQ(manager->currentClass, c.currentClass);
        EXPECT_EQ(manager->fallbackClasses, c.fallbacks);
        // The scale factors do not depend on the class: the same three values are expected for
        // every row.
        EXPECT_FLOAT_EQ(manager->scaleTable[4], 1.56f);
        EXPECT_FLOAT_EQ(manager->scaleTable[5], 2.0f);
        EXPECT_FLOAT_EQ(manager->scaleTable[6], 1.11f);
        EXPECT_NE(manager->getFileName(IMG_HUD), nullptr) << "the catalogue is installed";
        manager->release();
    }
    // The insets outlive this test, so it ends with none, whichever row comes last.
    ScreenSizeMgr::setSafeAreaInsets(0, 0, 0, 0);
}

TEST(Mok2ResourceMgrIds, FontsHaveALanguageVariant)
{
    struct Case {
        int64_t id;
        const char* language;
        int64_t expected;
    };
    // Language codes are matched exactly: "EN" gets the European variant, as "de" does, while "en"
    // keeps the id it was given. An id that is no font, such as IMG_HUD, comes back unchanged even
    // for Russian.
    const Case cases[] = {
        {FNT_BIG_FONT, "en", FNT_BIG_FONT},       {FNT_BIG_FONT, "ja", FNT_BIG_FONT},
        {FNT_BIG_FONT, "ko", FNT_BIG_FONT},       {FNT_BIG_FONT, "zh", FNT_BIG_FONT},
        {FNT_BIG_FONT, "ru", FNT_BIG_FONT_RU},    {FNT_BIG_FONT, "de", FNT_BIG_FONT_EU},
        {FNT_BIG_FONT, "", FNT_BIG_FONT_EU},      {FNT_BIG_FONT, "EN", FNT_BIG_FONT_EU},
        {FNT_SMALL_FONT, "ru", FNT_SMALL_FONT_RU}, {FNT_SMALL_FONT, "tr", FNT_SMALL_FONT_EU},
        {FNT_SMALL_FONT, "en", FNT_SMALL_FONT},   {IMG_HUD, "ru", IMG_HUD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.language);
        EXPECT_EQ(getLocalizedResourceId(c.id, c.language), c.expected);
    }
}

TEST_F(Mok2ResourceMgrTest, TheCompositeStartsWithTheLanguagesBitmapFont)
{
    // nothing stored: the European variant
    Preferences::instance->removeKey(Preferences::localeKey(), false);
    queueLocalizedResources(manager, GROUP_localized_font);
    manager->loadQueued(true);
    // The qualified ResourceMgr:: call bypasses the override, so it takes the variant's id
    // literally and returns the plain bitmap font's wrapper instead of a composite.
    EXPECT_EQ(fontOf(manager->getResource(FNT_BIG_FONT))->getPrimaryFont(),
              fontOf(manager->ResourceMgr::getResource(FNT_BIG_FONT_EU)));
    // For "ja" the variant is FNT_BIG_FONT itself, so both lookups use the same id and differ only
    // in whether the override runs.
    const std::pair<const char*, int64_t> languages[] = {{"ru", FNT_BIG_FONT_RU}, {"ja", FNT_BIG_FONT}, {"de", FNT_BIG_FONT_EU}};
    for (const auto& [language, variant] : languages) {
        SCOPED_TRACE(language);
        loadFonts(language);
        EXPECT_EQ(fontOf(manager->getResource(FNT_BIG_FONT))->getPrimaryFont(),
                  fontOf(manager->ResourceMgr::getResource(variant)));
    }
}

TEST_F(Mok2ResourceMgrTest, EachCallSeesTheStoredLanguageAndOtherIdsAnswerTheBase)
{
    // Both variants must be loaded up front, because the loop below changes the stored language
    // with storeLocale and loads nothing more.
    loadFonts("ru");
    loadFonts("en");
    manager->loadResource(YT_PLAYER_EMPTY_HTML, false);
    ZObject* page = manager->ResourceMgr::getResource(YT_PLAYER_EMPTY_HTML);
    ASSERT_NE(page, nullptr);
    // both variants stay loaded: only the stored language decides, back and forth
    const std::pair<const char*, int64_t> languages[] = {
        {"ru", FNT_SMALL_FONT_RU}, {"en", FNT_SMALL_FONT}, {"ru", FNT_SMALL_FONT_RU}};
    for (const auto& [language, variant] : languages) {
        SCOPED_TRACE(language);
        storeLocale(language);
        EXPECT_EQ(fontOf(manager->getResource(FNT_SMALL_FONT))->getPrimaryFont(),
                  fontOf(manager->ResourceMgr::getResource(variant)));
        // An id without a language variant has to give the very object the base holds, in
        // whichever language, and no composite around it.
        EXPECT_EQ(manager->getResource(YT_PLAYER_EMPTY_HTML), page);
    }
}

TEST_F(Mok2ResourceMgrTest, TheWrapperIsKeptUntilTheLanguageChanges)
{
    loadFonts("en");
    ZObject* first = manager->getResource(FNT_SMALL_FONT);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->getResource(FNT_SMALL_FONT), first);
    // The extra reference keeps the old wrapper alive once the cache drops it, so that its count
    // can still be read. Of the 2 references, one is the cache's and one is the test's.
    first->retain();
    EXPECT_EQ(first->retainCount, 2);

    // the language screen's order
    unloadLocalizedResources(manager, GROUP_localized_font);
    // The unload removes the bitmap font from the base manager, while the composite built on it is
    // still held by the test.
    EXPECT_EQ(manager->ResourceMgr::getResource(FNT_SMALL_FONT), nullptr);
    loadFonts("ru");
    ZObject* second = manager->getResource(FNT_SMALL_FONT);
    ASSERT_NE(second, nullptr);
    // This comparison means something only because the first wrapper is still alive: its address
    // cannot have been reused for the new one.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->retainCount, 1) << "the cache let go of the old wrapper";
    // Gives back the reference taken with retain(). It is the last one, so first must not be used
    // after this line.
    first->release();
    EXPECT_EQ(fontOf(second)->getPrimaryFont(), fontOf(manager->ResourceMgr::getResource(FNT_SMALL_FONT_RU)));
}

// No fonts are loaded here, so the lookup gives null and not a composite made of the system font
// alone; callers have to expect null.
TEST_F(Mok2ResourceMgrTest, AnUnloadedVariantGivesNothingAndSaysNothing)
{
    // Created before the lookups, so that a line logged by either of them would be recorded.
    RecordingLogObserver log;
    storeLocale("de");
    EXPECT_EQ(manager->getResource(FNT_BIG_FONT), nullptr);
    EXPECT_EQ(manager->getResource(FNT_SMALL_FONT), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Mok2ResourceMgrTest, MissingCharactersComeFromTheSystemFontWithAShadow)
{
    loadFonts("de");
    ZObject* big = manager->getResource(FNT_BIG_FONT);
    const auto bitmap = fontOf(manager->ResourceMgr::getResource(FNT_BIG_FONT_EU));
    // The European bitmap font holds both "A" and "ğ", so the composite answers with that very
    // font object and leaves the system font out of it.
    EXPECT_EQ(fontFor(big, U'A'), bitmap);
    EXPECT_EQ(fontFor(big, U'ğ'), bitmap);
    const auto fallback = fontFor(big, U'日');
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, bitmap);
    EXPECT_TRUE(fallback->isShadowLayer(0));
    // A second missing character gets the same font object, so the fallback is shared and not made
    // once per character.
    EXPECT_EQ(fontFor(big, U'本'), fallback);
    // the small font's fallback has no shadow
    EXPECT_FALSE(fontFor(manager->getResource(FNT_SMALL_FONT), U'日')->isShadowLayer(0));
}

// Every sample text in every language shows without a missing-glyph box: each character is in the language's bitmap
// font or in the system font the composite falls back to, and no text is the English one tagged with the language.
TEST_F(Mok2ResourceMgrTest, EverySampleStringHasItsGlyphsInEveryLanguage)
{
    // Coverage is asked of the fallback's font file directly, so the test can tell whether a
    // character has a glyph without drawing it.
    NX3::FreeTypeFace fallback(findFontFile(NX2::SystemFont::familyFor("STHeitiSC-Medium")), 0, 16.0f);
    ASSERT_TRUE(fallback.hasFace());
    ASSERT_NE(manager->loadResource(STR_MENU, true), nullptr);
    for (const char* language : {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"}) {
        SCOPED_TRACE(language);
        // Besides loading the fonts this stores the language, which getString below depends on.
        // The strings themselves were loaded once, ahead of the loop.
        loadFonts(language);
        std::vector<std::shared_ptr<NX3::IFont>> bitmaps;
        for (int64_t font : {FNT_BIG_FONT, FNT_SMALL_FONT})
            bitmaps.push_back(fontOf(manager->ResourceMgr::getResource(getLocalizedResourceId(font, language))));
        ASSERT_NE(bitmaps[0], nullptr);
        ASSERT_NE(bitmaps[1], nullptr);
        // Faults are collected and compared at the end, so that one run lists every missing
        // character of a language instead of stopping at the first.
        std::string faults;
        int samples = 0;
        for (int32_t index = 0; index < 644; ++index) {
            ZString* text = manager->getString(ResourceId(STR_MENU, index));
            ASSERT_NE(text, nullptr);
            // The rfind at position 0 below is a test for a prefix: at index 7, a text that starts
            // with "String 7" is skipped.
            const std::string utf8 = text->getUtf8String();
            // indices the sources leave unset carry a numbered placeholder no screen shows
            if (utf8.rfind("String " + std::to_string(index), 0) == 0)
                continue;
            ++samples;
            if (utf8.ends_with(std::string(" [") + language + "]"))
                faults += "\n" + std::to_string(index) + " untranslated: " + utf8;
            for (char32_t c : text->getText()) {
                // inline pictures take the private-use code points
                if (c >= 0xE000 && c <= 0xF8FF)
                    continue;
                // One font out of three is enough. FreeType gives glyph index 0 for a character
                // the face lacks, and a bitmap font that has the character names itself as the
                // glyph's font.
                bool drawn = fallback.getCharIndex(c) != 0;
                for (const auto& bitmap : bitmaps)
                    drawn = drawn || bitmap->getGlyph(c).font == bitmap;
                // Sixteen bytes are an exact fit for four hex digits: 9 characters before them, 4
                // digits, a colon, a space and the terminator. With a five-digit code point
                // snprintf drops the final space and does not overrun.
                char code[16];
                std::snprintf(code, sizeof code, " lacks U+%04X: ", static_cast<unsigned>(c));
                if (!drawn)
                    faults += "\n" + std::to_string(index) + code + utf8;
            }
        }
        // Keeps the test from passing on nothing: if nearly every index were skipped as a
        // placeholder, faults would be empty as well.
        EXPECT_GT(samples, 300);
        EXPECT_EQ(faults, "");
    }
}

TEST(Mok2ResourceMgrMusic, TheStoredTrackIsQueuedOnce)
{
    TestAssets assets(new NX::Application());
    // Takes the manager's place and notes the ids it is asked to queue, so no sound has to be
    // loaded.
    auto* recorder = new QueueRecorder();
    recorder->init();
    RecordingLogObserver log;
    struct Case {
        int32_t stored;
        int64_t track;
        bool logged;
    };
    // Stored values 0 to 2 select the three tracks. Outside that range, as with 3 and -1, the
    // first track is used and a line is logged.
    const Case cases[] = {{0, SND_MUSIC_GAME_1, false}, {1, SND_MUSIC_GAME_2, false}, {2, SND_MUSIC_GAME_3, false},
                          {3, SND_MUSIC_GAME_1, true},  {-1, SND_MUSIC_GAME_1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::instance->setIntForKey(c.stored, PREFS_GAME_MUSIC, false);
        // The log keeps growing from row to row, so only the growth since this point tells whether
        // this row's lookup logged something.
        const size_t linesBefore = log.lines().size();
        EXPECT_EQ(getGameMusicId(), c.track);
        EXPECT_EQ(log.lines().size() > linesBefore, c.logged);
        recorder->queued.clear();
        queueGameMusic(recorder, GROUP_game_music);
        EXPECT_EQ(recorder->queued, std::vector<int64_t>{c.track});
    }
    // The last row left -1 stored, which resolves to SND_MUSIC_GAME_1. With that track marked as
    // loaded, nothing may be queued.
    recorder->loadedSet = {SND_MUSIC_GAME_1};
    recorder->queued.clear();
    queueGameMusic(recorder, GROUP_game_music);
    EXPECT_TRUE(recorder->queued.empty());
    recorder->release();
}

TEST(Mok2ResourceMgrSounds, TheTapSoundIsEitherOfTwo)
{
    std::set<int64_t> drawn;
    // The result is random, so the set is judged after 200 draws: both ids must turn up and no
    // third one. If the two are equally likely, the chance of missing one is 2 in 2^200.
    for (int i = 0; i < 200; ++i)
        drawn.insert(getRandomOf2());
    EXPECT_EQ(drawn, (std::set<int64_t>{SND_MENU_TAP_01, SND_MENU_TAP_02}));
}

namespace {

// Frame size in pixels. The context, the viewport and the screen sizes use it, and so do the loop
// bounds in brightAndDark, which keep the reads inside the frame.
constexpr int32_t kWide = 192;
constexpr int32_t kTall = 64;

/// The same, drawn into a frame wide enough for a short line of the big font.
class Mok2ResourceMgrRenderTest : public Mok2ResourceMgrTest {
protected:
    void SetUp() override
    {
        // the old context goes first: dropped after the new one was made, it would leave none current
        renderContextSlot().reset();
        renderContextSlot() = newRenderContext(kWide, kTall);
        ASSERT_NE(renderContextSlot(), nullptr) << "no GL context";
        // Runs once the wider context is in its slot. The viewport, sizes and transform are set
        // after it, so that these values are the ones in force when the text is drawn.
        Mok2ResourceMgrTest::SetUp();
        glViewport(0, 0, kWide, kTall);
        ScreenSizeMgr::setScreenSize(kWide, kTall);
        ScreenSizeMgr::setDrawableSize(kWide, kTall);
        TransformStack::instance.reset();
    }

    /// Pixels of the rectangle that are bright (the white glyph) and that are dark but opaque
    /// (a shadow; a glyph's own soft edge fades in colour and cover together).
    static std::pair<int, int> brightAndDark(const glm::vec4& rect)
    {
        // rect holds edges: left and top in x and y, right and bottom in z and w. The casts drop
        // fractions and the far edge is excluded, so a span from 2.5 to 9.9 reads columns 2 to 8.
        int bright = 0;
        int dark = 0;
        for (auto y = std::max(0, static_cast<int32_t>(rect.y)); y < static_cast<int32_t>(rect.w) && y < kTall; ++y) {
            for (auto x = std::max(0, static_cast<int32_t>(rect.x)); x < static_cast<int32_t>(rect.z) && x < kWide; ++x) {
                const Pixel p = readPixel(x, y);
                // Each comparison adds 1 or 0. Alpha 200 with red 20 counts as dark, whereas a
                // soft edge with alpha 50 and red 50 counts as neither.
                bright += p.a > 192 && p.r > 192;
                dark += p.a >= 128 && p.r < 64;
            }
        }
        return {bright, dark};
    }
};

} // namespace

TEST_F(Mok2ResourceMgrRenderTest, GermanTextWithCjkDrawsEveryCharacter)
{
    loadFonts("de");
    // Two characters the bitmap font has, then two it lacks, so that one line of text shows both
    // ways of drawing.
    Text* text = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8("Ağ日本"));
    ASSERT_NE(text, nullptr);
    text->setPosition(2.0f, 2.0f);
    text->draw();
    ASSERT_EQ(text->getLineInfos().size(), 1u);
    const auto& glyphs = text->getLineInfos()[0].glyphRects;
    ASSERT_EQ(glyphs.size(), 4u);

    // The glyph rectangles are relative to the text's draw position, so it is added to all four
    // edges to get frame coordinates.
    const glm::vec4 origin{text->drawX, text->drawY, text->drawX, text->drawY};
    for (const auto& glyph : glyphs) {
        SCOPED_TRACE(testing::Message() << "character " << glyph.characterIndex);
        // the shadow falls 2 pixels right of and below the glyph
        const bool fallback = glyph.characterIndex >= 2;
        // Indices 2 and 3 are the two CJK characters. Their rectangle grows by 3, since the far
        // edge is excluded: with a right edge of 20.6 the glyph ends in column 20 and its shadow
        // in 22, and 23.6 reads up to 22.
        const auto [bright, dark] = brightAndDark(glyph.rect + origin + glm::vec4(0, 0, fallback ? 3 : 0, fallback ? 3 : 0));
        EXPECT_GT(bright, 0) << "the glyph itself";
        // only the system font's glyphs cast the 2-pixel shadow
        if (fallback)
            EXPECT_GT(dark, 0);
        else
            EXPECT_EQ(dark, 0);
    }
}
