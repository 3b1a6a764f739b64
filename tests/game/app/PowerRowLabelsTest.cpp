#include "tests/game/PressableAreas.h"
#include "tests/game/app/TextContrast.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/app/Mok2Application.h"
#include "game/app/ShellSettings.h"
#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PowerList.h"
#include "game/level/hud/PowerListUtils.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "nxkit/text/Text.h"
#include "nxkit/app/LaunchContext.h"
#include "nxkit/platform/host/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The level's open power-up row as a returning player with power-ups bought sees it, at several window sizes:
// each button's texts (its count, the hint's "NA") lie on the button's own pictures, and the counts are drawn
// over them, not under.
namespace {

/// Every text shown under the element, with the box it was drawn in.
void collectShownTexts(BaseElement* element, std::vector<BaseElement*>& texts)
{
    if (!element->visible || !wasDrawn(element))
        return;
    if (dynamic_cast<NX::TextElement*>(element) && element->width > 0.0f)
        texts.push_back(element);
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        if (BaseElement* child = element->getChild(i))
            collectShownTexts(child, texts);
    }
}

bool inside(const Rect& inner, const Rect& outer)
{
    constexpr float kSlack = 1.0f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class PowerRowLabelsTest : public ShellAppTest {
protected:
    /// The fourth level from the play-next-level shortcut, at the window size, with the row opened.
    GameController* openTheLevelAt(float width, float height)
    {
        NX::LaunchOptions options;
        options.shortcutType = Mok2Application::kPlayNextLevelShortcut;
        NX::iOS::LaunchContext::instance().setLaunchOptions(options);
        app = new Mok2Application();
        app->init(width, height);
        app->resizeScreen(width, height);
        NX::iOS::LaunchContext::instance().setLaunchOptions({});
        if (!runUntilChild(ScreenIndex::Level))
            return nullptr;
        auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
        if (!level)
            return nullptr;
        PowerList* row = level->getHud()->getPowerList();
        if (row->getState() != PowerList::STATE_EXPANDED)
            level->getHud()->expandPowerList();
        return runUntil([row] { return row->getState() == PowerList::STATE_EXPANDED; }) ? level : nullptr;
    }

    void leave()
    {
        app->terminate();
        delete app;
        app = nullptr;
    }
};

} // namespace

TEST_F(PowerRowLabelsTest, EveryLabelOfTheOpenRowLiesOnItsButtonAtEverySize)
{
    // a returning player: counts of one, two and three digits and an empty one ("+")
    launch();
    setUserAge(30);
    ShellSettings::setBool("PREFS_PLAY_INTRO", false);
    winFirstLevels(3);
    const std::pair<const char*, int32_t> amounts[] = {{"balloons", 0}, {"bombs", 12}, {"teleports", 150}, {"hints", 1}};
    for (const auto& [item, amount] : amounts)
        PurchaseHelper::setAmount(PurchaseHelper::makeItemId(item), amount);
    ShellSettings::save();
    app->onWillResignActive();
    Preferences::instance->savePreferences();
    leave();

    struct Size {
        float width = 0.0f;
        float height = 0.0f;
    };
    const Size sizes[] = {{640.0f, 960.0f}, {533.0f, 800.0f}, {360.0f, 780.0f}, {768.0f, 1024.0f}, {1080.0f, 1920.0f}};
    const struct {
        const char* name;
        int32_t id;
    } buttons[] = {{"hint", PowerListUtils::ID_HINT},
                   {"balloons", PowerListUtils::ID_BALLOONS},
                   {"bombs", PowerListUtils::ID_BOMBS},
                   {"teleports", PowerListUtils::ID_TELEPORTS}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        NX3::Services::instance()->releaseAll();
        startServices();
        GameController* level = openTheLevelAt(size.width, size.height);
        ASSERT_NE(level, nullptr) << "the level with its row open";
        forgetDrawnPlaces(root());
        frames(1);
        const bool designSize = size.width == 640.0f && size.height == 960.0f;
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            AnimatedButtonEx* button = level->getHud()->getPowerList()->getButton(b.id);
            ASSERT_NE(button, nullptr);
            Rect pictures;
            ASSERT_TRUE(pictureBounds(button, pictures, false)) << "the button is drawn";
            std::vector<BaseElement*> texts;
            collectShownTexts(button, texts);
            EXPECT_FALSE(texts.empty()) << "its count is shown";
            for (BaseElement* text : texts) {
                const Rect box = text->drawnScreenBox();
                EXPECT_TRUE(inside(box, pictures)) << "label " << describe(box) << " button " << describe(pictures);
                if (!designSize || text == static_cast<BaseElement*>(level->getHud()->getPowerList()->getNaLabel()))
                    continue;
                // the counts are white on the badge: some of their ink shows
                int32_t ink = 0;
                for (int32_t y = int32_t(box.y); y < int32_t(box.y + box.height); ++y)
                    for (int32_t x = int32_t(box.x); x < int32_t(box.x + box.width); ++x) {
                        const Pixel p = readPixel(x, y);
                        ink += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
                    }
                EXPECT_GT(ink, 3) << "the count drawn over its button, in " << describe(box);
            }
        }
        leave();
    }
}

// A level without a hint shows its hint button unavailable in one way: the "NA" label alone, readable on the
// button, with no "?" figure under it.
TEST_F(PowerRowLabelsTest, AHintlessLevelShowsItsHintButtonUnavailable)
{
    launch();
    setUserAge(30);
    ShellSettings::setBool("PREFS_PLAY_INTRO", false);
    winFirstLevels(3);
    ShellSettings::save();
    app->onWillResignActive();
    Preferences::instance->savePreferences();
    leave();
    NX3::Services::instance()->releaseAll();
    startServices();
    GameController* level = openTheLevelAt(640.0f, 960.0f);
    ASSERT_NE(level, nullptr) << "the level with its row open";
    // every shipped level has its hint journal: the level tells the HUD as it does when one lacks it
    level->getHud()->setHintsAvailable(false);
    PowerList* row = level->getHud()->getPowerList();
    forgetDrawnPlaces(root());
    frames(1);
    if (const char* folder = std::getenv("NX_CONTRAST_SCREENSHOTS"))
        writeFramebufferPng(std::string(folder) + "/HintlessLevel.png", 640, 960);
    AnimatedButtonEx* button = row->getButton(PowerListUtils::ID_HINT);
    ASSERT_NE(button, nullptr);
    Rect face;
    ASSERT_TRUE(pictureBounds(button, face, false)) << "the button is drawn";
    const ScreenPixels screen(640, 960);
    // the "?" figure's yellow body
    const Pixel figure{0xFF, 0xD2, 0x3F, 0xFF};
    int yellow = 0;
    for (auto y = static_cast<int32_t>(face.y); y < static_cast<int32_t>(face.y + face.height); ++y)
        for (auto x = static_cast<int32_t>(face.x); x < static_cast<int32_t>(face.x + face.width); ++x) {
            const Pixel p = screen.at(x, y);
            yellow += std::abs(p.r - figure.r) < 24 && std::abs(p.g - figure.g) < 24 && std::abs(p.b - figure.b) < 24;
        }
    EXPECT_LT(yellow, 20) << "no figure under the label on the button at " << describe(face);
    std::vector<TextContrast> texts;
    collectTextContrasts(row->getNaLabel(), 1.0f, screen, texts);
    ASSERT_EQ(texts.size(), 1u) << "the label shown";
    EXPECT_TRUE(inside(texts[0].box, face)) << texts[0];
    EXPECT_GE(texts[0].ratio, 4.5) << texts[0];
}
