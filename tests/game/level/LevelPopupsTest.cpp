/*
 * Exercises the character card and the developer menu of the level screen, on objects built
 * directly and through the running GameController. The base fixture brings the game to the first
 * level before each test, and the teardown switches debugging off, so a test that needs the menu
 * turns it on itself before building one. Cards and menus built directly report to recorders local
 * to the test, and the assertions compare what those collected. Stored preferences are the other
 * channel: tests write CHARACTER_SHOWN and SHAPES_ON and check what the code derives from them.
 */
#include "game/level/CharacterIntroPopup.h"
#include "game/level/DebugMenu.h"
#include "game/level/GameController.h"
#include "game/scene/GameState.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ToggleButton.h"
#include "tests/game/level/LevelScreenTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

ZString* text(const char* utf8)
{
    return ZString::createWithUtf8(utf8);
}

ZDictionary* introParams(const char* name, const char* delay)
{
    ZDictionary* params = ZDictionary::create();
    params->setObjectForKey(text(name), text("name"));
    // A null delay leaves the key out of the dictionary altogether.
    if (delay)
        params->setObjectForKey(text(delay), text("delay"));
    return params;
}

struct IntroRecorder : CharacterIntroPopupDelegate {
    void characterIntroStarted(Popup*) override { ++started; }
    void popupDismissed(Popup*) override { ++closed; }
    void popupCustomButtonPressed(Popup*, int32_t) override {}
    int32_t started = 0;
    int32_t closed = 0;
};

struct MenuRecorder {
    std::function<void(int32_t)> handler()
    {
        // The lambda holds a pointer to this recorder, so the recorder must outlive every call
        // made through the handler.
        return [this](int32_t id) { ids.push_back(id); };
    }
    std::vector<int32_t> ids;
};

/// The in-level popups over the loaded level resources.
class LevelPopupsTest : public LevelScreenTest {
protected:
    void TearDown() override
    {
        // Tests here rely on the switch being off when they begin, without setting it themselves.
        setDebugEnabledForTesting(false);
        LevelScreenTest::TearDown();
    }

    /// The update on which the card starts, at a steady frame rate.
    static int32_t startingUpdate(float frame, IntroRecorder& recorder)
    {
        CharacterIntroPopup* popup = CharacterIntroPopup::alloc()->initWith(introParams("frog", "1"));
        popup->introDelegate = &recorder;
        for (int32_t update = 1; update <= 200; ++update) {
            popup->update(frame);
            if (recorder.started)
                return update;
        }
        return -1;
    }
};

} // namespace

TEST_F(LevelPopupsTest, TheCharacterCardStartsAfterItsDelayInFixedSteps)
{
    IntroRecorder sixty;
    EXPECT_EQ(startingUpdate(1.0f / 60.0f, sixty), 61);
    // A second recorder is needed because started is never reset: with the first one, the count of
    // 1 would end the search on update 1.
    IntroRecorder thirty;
    // a slow frame counts double from 0.0334 s on
    EXPECT_EQ(startingUpdate(0.0334f, thirty), 31);
    // The card ran twice for the frog, yet index 2 is listed once.
    EXPECT_EQ(CharacterIntroPopup::getShownCharacters(), (std::vector<int32_t>{0, 2})) << "the frog is recorded";
}

TEST_F(LevelPopupsTest, ShownCharactersForTheLoadingScreen)
{
    struct Row {
        const char* name = nullptr;
        int32_t bits = 0;
        std::vector<int32_t> shown;
    };
    // Bit n stands for character n, and 0 leads the list whatever the bits: 4 + 128 gives 0, 2, 7,
    // while 1 + 32 gives 0, 5.
    const Row rows[] = {
        {"none met", 0, {0}},
        {"frog and fireball", (1 << 2) | (1 << 7), {0, 2, 7}},
        {"bit 0 adds no second 0", 1 | (1 << 5), {0, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writePrefsInt(text("CHARACTER_SHOWN"), row.bits);
        EXPECT_EQ(CharacterIntroPopup::getShownCharacters(), row.shown);
    }
    EXPECT_EQ(CharacterIntroPopup::characterIndex("frog"), 2);
    // An unmatched name gives 0, the same answer as null, so the result alone cannot tell an
    // unknown name from character 0.
    EXPECT_EQ(CharacterIntroPopup::characterIndex("Frog"), 0) << "names compare exactly";
    EXPECT_EQ(CharacterIntroPopup::characterIndex(nullptr), 0);
}

TEST_F(LevelPopupsTest, TheCharacterIntroHoldsTheLevelOncePerNextLevel)
{
    GameController* controller = level();
    ASSERT_NE(controller, nullptr);
    controller->showCharacterPreview(introParams("frog", "0.1"));
    frames(1);
    auto* popup =
        dynamic_cast<CharacterIntroPopup*>(controller->getPopupLayer()->getChild(GameController::POPUP_CHARACTER_INTRO));
    ASSERT_NE(popup, nullptr);
    // a pause while the card waits is replayed when it closes
    GameState::instance()->pause();
    // The request is held back at this point; it takes effect only after the card has closed, as
    // checked below.
    EXPECT_FALSE(controller->isPaused());
    frames(10);
    EXPECT_TRUE(popup->isStarted());
    EXPECT_TRUE(controller->isFrozen());
    // The bound turns a card that never closes into a failed expectation instead of an endless
    // loop.
    for (int32_t i = 0; i < 400 && !popup->markedForRemoval; ++i)
        frames(1);
    EXPECT_TRUE(popup->markedForRemoval);
    EXPECT_TRUE(controller->isPaused()) << "the pause asked for during the wait";
    // not again until the next level
    controller->showCharacterPreview(introParams("frog", "0"));
    frames(2);
    EXPECT_EQ(controller->getPopupLayer()->getChild(GameController::POPUP_CHARACTER_INTRO), nullptr);
}

TEST_F(LevelPopupsTest, TheDeveloperMenuIsEmptyWithTheSwitchOff)
{
    MenuRecorder recorder;
    DebugMenu* off = DebugMenu::alloc()->initWithHandler(recorder.handler(), 1);
    EXPECT_EQ(off->childrenCount(), 0);
    // The id is passed in directly, so this shows that the menu itself drops it, not merely that
    // there is no button to press.
    off->onButtonPressed(DebugMenu::DRAG);
    EXPECT_TRUE(recorder.ids.empty());

    setDebugEnabledForTesting(true);
    DebugMenu* production = DebugMenu::alloc()->initWithHandler(recorder.handler(), 1);
    DebugMenu* picker = DebugMenu::alloc()->initWithHandler(recorder.handler(), 2);
    // Looks two levels down, through the columns to their entries. The cast skips entries that are
    // not Text, and rfind from position 0 matches only at the start of the string, so the label
    // may carry more text after the prefix.
    auto hasLabel = [](DebugMenu* menu) {
        for (int32_t i = 0; i < menu->childrenCount(); ++i) {
            BaseElement* column = menu->getChild(i);
            for (int32_t j = 0; column && j < column->childrenCount(); ++j) {
                auto* label = dynamic_cast<Text*>(column->getChild(j));
                if (label && label->getString() && label->getString()->getUtf8String().rfind("no mappicker", 0) == 0)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasLabel(production)) << "production levels: the label, no id 7";
    EXPECT_FALSE(hasLabel(picker));
    production->onButtonPressed(DebugMenu::RECORD_2);
    EXPECT_EQ(recorder.ids, std::vector<int32_t>{DebugMenu::RECORD_2});
    production->setMapName(text("starter.xml"));
    // A null name leaves the earlier text in place.
    production->setMapName(nullptr);
    EXPECT_EQ(production->getMapNameText()->getString()->getUtf8String(), "starter.xml");
}

// The fault: the toggles were plain buttons, so a press changed the setting and the label kept the old state.
TEST_F(LevelPopupsTest, ADeveloperToggleShowsItsStateAndSwapsItsTextOnEachPress)
{
    setDebugEnabledForTesting(true);
    // Stored before the menu is built, since the toggle takes its starting side from the setting.
    writePrefsBool(text("SHAPES_ON"), true);
    MenuRecorder recorder;
    DebugMenu* menu = DebugMenu::alloc()->initWithHandler(recorder.handler(), 2);
    auto* shapes = dynamic_cast<ToggleButton*>(menu->getChild(1)->getChild(1));
    ASSERT_NE(shapes, nullptr) << "the left column's second entry";
    // Reads the label of whichever of the two buttons is visible, or gives an empty string if that
    // button's first child is no Text.
    auto shown = [shapes] {
        Button* visible = shapes->firstButton->visible ? shapes->firstButton : shapes->secondButton;
        auto* label = dynamic_cast<Text*>(visible->getChild(0));
        return label && label->getString() ? label->getString()->getUtf8String() : std::string();
    };
    EXPECT_EQ(shown(), "shapes-on") << "a stored switch starts on its second text";
    // The argument follows the side on show: 1 while the second text is up, then 0 after the swap.
    shapes->onButtonPressed(1);
    EXPECT_EQ(shown(), "shapes-off");
    shapes->onButtonPressed(0);
    EXPECT_EQ(shown(), "shapes-on");
    // Both directions report the same id, so the handler is not told which side was pressed.
    EXPECT_EQ(recorder.ids, (std::vector<int32_t>{DebugMenu::SHAPES, DebugMenu::SHAPES}));
    writePrefsBool(text("SHAPES_ON"), false);
}

TEST_F(LevelPopupsTest, DeveloperMenuIdsActOnlyWithTheSwitchOn)
{
    GameController* controller = level();
    ASSERT_NE(controller, nullptr);
    // With the switch off the event is ignored; once on, each event flips the stored value, from
    // false to true and back to false.
    controller->onDebugMenuEvent(DebugMenu::SHAPES);
    EXPECT_FALSE(readPrefsBool(text("SHAPES_ON")));
    setDebugEnabledForTesting(true);
    controller->onDebugMenuEvent(DebugMenu::SHAPES);
    EXPECT_TRUE(readPrefsBool(text("SHAPES_ON")));
    controller->onDebugMenuEvent(DebugMenu::SHAPES);
    EXPECT_FALSE(readPrefsBool(text("SHAPES_ON")));
}
