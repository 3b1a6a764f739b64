#include "tests/game/PressableAreas.h"
#include "tests/game/app/TextContrast.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "tests/game/widgets/render/PopupProbes.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/text/TextElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// The first text under `element` (shown screens only) whose string is `string`.
NX::TextElement* findText(BaseElement* element, const std::u32string& string)
{
    if (auto* text = dynamic_cast<NX::TextElement*>(element)) {
        ZString* shown = NX::formattedTextToString(text->text.runs);
        if (shown && shown->getText() == string)
            return text;
    }
    if (auto* view = dynamic_cast<View*>(element); view && view->getActiveChildView())
        return findText(view->getActiveChildView(), string);
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        BaseElement* child = element->getChild(i);
        if (NX::TextElement* found = child ? findText(child, string) : nullptr)
            return found;
    }
    return nullptr;
}

/// The rows of a screen rectangle that hold ink, top and bottom.
struct InkRows {
    int top = -1;
    int bottom = -1;
    int height() const { return bottom - top + 1; }
};

InkRows inkRows(const ScreenPixels& screen, const Rect& box, bool (*isInk)(const Pixel&))
{
    InkRows rows;
    for (int y = std::max(0, int(box.y)); y < std::min(screen.height, int(box.y + box.height)); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(screen.width, int(box.x + box.width)); ++x)
            if (isInk(screen.at(x, y))) {
                rows.top = rows.top < 0 ? y : rows.top;
                rows.bottom = y;
            }
    return rows;
}

int countIn(const ScreenPixels& screen, int left, int top, int right, int bottom, bool (*test)(const Pixel&))
{
    int count = 0;
    for (int y = std::max(0, top); y < std::min(screen.height, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(screen.width, right); ++x)
            count += test(screen.at(x, y)) ? 1 : 0;
    return count;
}

bool isDarkInk(const Pixel& p)
{
    return p.r + p.g + p.b < 300;
}

/// Any trace of ink on the hint's white.
bool isAnyInk(const Pixel& p)
{
    return p.r + p.g + p.b < 600;
}

bool isWhiteInk(const Pixel& p)
{
    return p.r > 200 && p.g > 200 && p.b > 200;
}

/// The screen box of one laid-out character of a drawn text.
Rect characterBox(NX::TextElement* text, uint64_t index)
{
    const Rect box = text->drawnScreenBox();
    const float sx = text->width > 0.0f ? box.width / text->width : 1.0f;
    const float sy = text->height > 0.0f ? box.height / text->height : 1.0f;
    for (const auto& line : text->getLineInfos())
        for (const auto& glyph : line.glyphRects)
            if (glyph.characterIndex == index)
                return Rect{box.x + glyph.rect.x * sx, box.y + glyph.rect.y * sy, (glyph.rect.z - glyph.rect.x) * sx,
                            (glyph.rect.w - glyph.rect.y) * sy};
    return Rect{0.0f, 0.0f, 0.0f, 0.0f};
}

/// The game in the test process at 640 x 960 in a stored language.
class LocalizedLayoutTest : public ShellAppTest {
protected:
    // the system font that draws the kana is found as the program finds it
    void SetUp() override
    {
        ShellAppTest::SetUp();
        NX2::SystemFont::fontFileLookup = findFontFile;
    }
    void TearDown() override
    {
        ShellAppTest::TearDown();
        NX2::SystemFont::fontFileLookup = nullptr;
    }

    void launchIn(const char* locale)
    {
        // a test that goes through several languages ends each run before the next
        if (app)
            endTheApplication();
        launch();
        Preferences::instance->setStringForKey(ZString::createWithUtf8(locale), Preferences::localeKey(), false);
        relaunch();
    }

    /// One frame drawn after the screen's openings, then read back.
    ScreenPixels settledScreen()
    {
        frames(120);
        forgetDrawnPlaces(root());
        frames(1);
        return ScreenPixels(640, 960);
    }

    /// A first start's age gate in the language, settled and read back into `shot`; its hint's text and string.
    NX::TextElement* ageGateHint(const char* locale, std::u32string& hint)
    {
        launchIn(locale);
        if (!runUntilChild(ScreenIndex::AgeGate))
            return nullptr;
        shot.emplace(settledScreen());
        hint = menuString(103)->getText();
        return findText(root(), hint);
    }

    std::optional<ScreenPixels> shot;
};

} // namespace

// The age gate's hint in Japanese has no spaces: it breaks between its characters and stays inside its white box,
// and the Latin "OK" among its kana, drawn by the bitmap font, stands as tall as they do on their line.
TEST_F(LocalizedLayoutTest, TheJapaneseHintWrapsInsideItsBoxWithLatinLettersMatchingTheKana)
{
    std::u32string hint;
    NX::TextElement* text = ageGateHint("ja", hint);
    ASSERT_NE(text, nullptr);
    const ScreenPixels& screen = *shot;
    EXPECT_GE(text->getLineCount(), 2u);
    const Rect box = text->drawnScreenBox();
    // the white box spans x 140 to 500
    const int top = int(box.y), bottom = int(box.y + box.height) + 1;
    EXPECT_GT(countIn(screen, 140, top, 500, bottom, isDarkInk), 200) << "the hint is drawn";
    EXPECT_EQ(countIn(screen, 0, top, 140, bottom, isDarkInk), 0) << "ink left of the box";
    EXPECT_EQ(countIn(screen, 500, top, 640, bottom, isDarkInk), 0) << "ink right of the box";

    const size_t latin = hint.find(U"OK");
    ASSERT_NE(latin, std::u32string::npos);
    const InkRows letter = inkRows(screen, characterBox(text, latin + 1), isDarkInk);
    const InkRows kana = inkRows(screen, characterBox(text, latin + 2), isDarkInk);
    ASSERT_GT(letter.height(), 1);
    ASSERT_GT(kana.height(), 1);
    EXPECT_GE(letter.height(), 0.8 * kana.height()) << "K rows " << letter.top << "-" << letter.bottom << ", kana rows "
                                                    << kana.top << "-" << kana.bottom;
    EXPECT_LE(std::abs(letter.top - kana.top), 3) << "tops";
    EXPECT_LE(std::abs(letter.bottom - kana.bottom), 2) << "baselines";
}

/// The labels' brown ink, not the near-black of a plain text.
bool isLabelInk(const Pixel& p)
{
    return p.r > p.b + 25 && p.r < 140 && p.g < 110;
}

// The age gate's title is a label of the product's look (the labels' defaults, shrunk to quad 12, which the sample
// art leaves without size), centred 400 above the middle, in every language.
TEST_F(LocalizedLayoutTest, TheAgeGatesTitleIsALabelInTheLabelsInk)
{
    launch();
    for (const char* locale : {"en", "de", "ru", "ja"}) {
        SCOPED_TRACE(locale);
        Preferences::instance->setStringForKey(ZString::createWithUtf8(locale), Preferences::localeKey(), false);
        relaunch();
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        shot.emplace(settledScreen());
        auto* title = dynamic_cast<RichText*>(findText(root(), menuString(102)->getText()));
        ASSERT_NE(title, nullptr) << "a label";
        const Rect box = title->drawnScreenBox();
        EXPECT_NEAR(box.x + box.width / 2.0f, 320.0f, 2.0f) << describe(box);
        EXPECT_NEAR(box.y + box.height / 2.0f, 80.0f, 2.0f) << describe(box);
        const int left = int(box.x), top = int(box.y), right = int(box.x + box.width), bottom = int(box.y + box.height);
        EXPECT_GT(countIn(*shot, left, top, right, bottom, isLabelInk), 100) << "drawn in the labels' ink";
    }
}

// A German caption longer than its button's text area stays on one line inside the area, the face's margin clear.
TEST_F(LocalizedLayoutTest, TheGermanAboutCaptionKeepsTheMarginOfItsButton)
{
    launchIn("de");
    setUserAge(30);
    skipIntro();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    frames(120);
    // the settings button in the lower right corner
    pressAndRelease(580.0f, 900.0f);
    const ScreenPixels screen = settledScreen();
    NX::TextElement* caption = findText(root(), menuString(2)->getText());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getLineCount(), 1u);
    BaseElement* button = caption->parent;
    while (button && !dynamic_cast<Button*>(button))
        button = button->parent;
    Rect face;
    ASSERT_TRUE(button && pictureBounds(button, face));
    // a band along the face's inner edge holds none of the caption's white
    const int band = 14;
    const int left = int(face.x), top = int(face.y), right = int(face.x + face.width), bottom = int(face.y + face.height);
    EXPECT_EQ(countIn(screen, left, top, right, top + band, isWhiteInk), 0) << "top margin of " << describe(face);
    EXPECT_EQ(countIn(screen, left, bottom - band, right, bottom, isWhiteInk), 0) << "bottom margin";
    EXPECT_EQ(countIn(screen, left, top, left + band, bottom, isWhiteInk), 0) << "left margin";
    EXPECT_EQ(countIn(screen, right - band, top, right, bottom, isWhiteInk), 0) << "right margin";
    EXPECT_GT(countIn(screen, left, top, right, bottom, isWhiteInk), 100) << "the caption is drawn";
}

// Bitmap glyphs drawn between pixels sample their cells' edges: a letter whose strokes all join shows one stretch of
// ink across its box, no sliver of the glyph packed beside it in the font's texture.
TEST_F(LocalizedLayoutTest, LettersOfTheAgeGateHintShowNoSliverOfTheirNeighbours)
{
    std::u32string hint;
    NX::TextElement* text = ageGateHint("en", hint);
    ASSERT_NE(text, nullptr);
    const ScreenPixels& screen = *shot;
    int letters = 0;
    for (size_t i = 0; i < hint.size(); ++i) {
        if (std::u32string_view(U"acemnorsuvwxz").find(hint[i]) == std::u32string_view::npos)
            continue;
        ++letters;
        const Rect box = characterBox(text, i);
        std::string columns;
        for (int x = int(box.x); x < int(box.x + box.width); ++x)
            columns += inkRows(screen, Rect{float(x), box.y, 1.0f, box.height}, isAnyInk).top >= 0 ? '#' : '.';
        const size_t first = columns.find('#');
        ASSERT_NE(first, std::string::npos) << "character " << i;
        const std::string inked = columns.substr(first, columns.rfind('#') - first + 1);
        EXPECT_EQ(inked.find('.'), std::string::npos)
            << "character " << i << " ('" << char(hint[i]) << "') columns " << columns;
    }
    EXPECT_GT(letters, 10);
}

// A price or a lock notice shows its pictures in its text in every language: a picture the string's markup does not
// place is drawn at scale 0.
TEST_F(LocalizedLayoutTest, PricesAndLockNoticesPlaceTheirPicturesInEveryScript)
{
    struct Case {
        const char* name = nullptr;
        std::function<Mok2Popup*()> build;
        std::vector<ResourceId> pictures;
    };
    const Case kCases[] = {
        {"locked pack", [] { return PopupFactory::createLockedPackPopup(3); }, {IMG_MENU_PACK_SELECT_star_icon}},
        {"bonus levels", [] { return PopupFactory::createUnlockBonusLevelsPopup(3); },
         {IMG_MENU_PACK_SELECT_clover_icon, IMG_MENU_PACK_SELECT_medal_icon_popup}},
        {"cartoon for energy", [] { return PopupFactory::createCartoonQuestionPopup(5, 0, nullptr); },
         {IMG_MAP_COMMON_energy_icon}},
        {"cartoon for coins", [] { return PopupFactory::createCartoonQuestionPopup(0, 7, nullptr); },
         {IMG_MAP_COMMON_coins_icon}},
        {"ads, both amounts: the coins", [] { return PopupFactory::createAdsQuestionPopup(5, 7, nullptr); },
         {IMG_MAP_COMMON_coins_icon}},
    };
    for (const char* locale : {"en", "ja", "ru"}) {
        launchIn(locale);
        // the strings are in once the first screen is
        ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(locale) + ", " + c.name);
            // laid out for its first frame
            Mok2Popup* popup = c.build();
            popup->showIn(root());
            frames(2);
            std::vector<NX::TextElement*> texts;
            collectElements(popup, texts);
            std::vector<ResourceId> placed;
            for (NX::TextElement* text : texts) {
                if (!text->getEmbeddedElements())
                    continue;
                for (const auto& entry : text->getEmbeddedElements()->entries) {
                    EXPECT_GT(entry.scale.x, 0.0f) << "placed by the markup";
                    placed.push_back(entry.element->getResourceId());
                }
            }
            EXPECT_EQ(placed, c.pictures);
            popup->parent->removeChild(popup);
        }
    }
}
