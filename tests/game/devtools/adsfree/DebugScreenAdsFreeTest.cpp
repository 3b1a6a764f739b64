/*
 * Builds the premium edition's debug screen on a sample bundle and checks its column of controls,
 * its stars button and the entries of its popup list. The fixture depends on order: the bundle is
 * open and the debug switch on before the screen is created, and the screen is released before
 * both are undone. The tests read the column through its children or press buttons by id, then
 * look at the stored stars and preferences.
 */
#include "game/devtools/screen/DebugController.h"
#include "game/devtools/screen/PopupCloser.h"
#include "game/shell/GameProgress.h"
#include "game/shell/FeatureSwitches.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ToggleButton.h"
#include "nxkit/ui/VBox.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The debug screen of the edition on the sample bundle, the debug switch on.
class DebugScreenAdsFreeTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        setDebugEnabledForTesting(true);
        screen = DebugController::create();
        screen->retain();
        screen->initWithParent(nullptr);
    }
    void TearDown() override
    {
        screen->release();
        setDebugEnabledForTesting(false);
        closeSampleBundle(manager);
        ShellPreferencesTest::TearDown();
    }

    std::vector<std::string> columnNames() const
    {
        std::vector<std::string> names;
        VBox* column = screen->getColumn();
        for (int32_t i = 0; i < column->childrenCount(); ++i) {
            // An item without a name is listed by its class name, so entry i of the result is
            // child i of the column.
            BaseElement* item = column->getChild(i);
            names.push_back(item->name ? item->name->getUtf8String() : std::string(item->className()));
        }
        return names;
    }

    ResourceMgr* manager = nullptr;
    DebugController* screen = nullptr;
};

TEST_F(DebugScreenAdsFreeTest, TheColumnDropsTheServerFilesAndTradesFiveButtonsForStars)
{
    ASSERT_TRUE(isPremiumEdition());
    const std::vector<std::string> names = columnNames();
    // Items 0 to 2 are the toggles, 3 to 18 the buttons and 19 the tail, so names[3] and names[18]
    // are the first and last buttons.
    ASSERT_EQ(names.size(), 3u + 16u + 1u) << "three toggles, sixteen buttons and the tail";
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(dynamic_cast<ToggleButton*>(screen->getColumn()->getChild(i)), nullptr) << i;
    EXPECT_EQ(names[3], ">> NEW MENU <<");
    EXPECT_EQ(names[14], "+stars") << "after \"Reset icloud\"";
    EXPECT_EQ(names[13], "Reset icloud");
    EXPECT_EQ(names[18], "Reset cross promo shown flag");
    for (const char* gone : {"Reload map", "Tune Energy", "Daily Spin Ftp", "Loading", "+medals"})
        EXPECT_EQ(std::find(names.begin(), names.end(), gone), names.end()) << gone;
    EXPECT_EQ(screen->getLoadingLabel(), nullptr);
}

TEST_F(DebugScreenAdsFreeTest, TheColumnStacksItsItemsWithoutOverlapInsideTheDesignWidth)
{
    VBox* column = screen->getColumn();
    // Starting at -20 lets the first item take the same check as the rest: its limit is -20 + 20 -
    // 0.01, just under 0.
    float bottom = -20.0f;
    for (int32_t i = 0; i < column->childrenCount(); ++i) {
        BaseElement* item = column->getChild(i);
        SCOPED_TRACE(i);
        EXPECT_GE(item->y, bottom + 20.0f - 0.01f) << "the gap of 20 below the one before";
        EXPECT_LE(item->width * item->scaleX, column->width + 0.01f);
        bottom = item->y + item->height * item->scaleY;
    }
    EXPECT_NEAR(column->height, bottom, 0.01f);
}

TEST_F(DebugScreenAdsFreeTest, StarsGoUpOneStepAPressSkippingTheLastLevelsAtThree)
{
    // The stars button answers to the id Medals. Level 23 of pack 6 goes 1, 2, 2 while level 22
    // goes 1, 2, 3, and a fourth press leaves the stored step at 3.
    for (int32_t press = 1; press <= 3; ++press) {
        screen->onButtonPressed(DebugController::Medals);
        EXPECT_EQ(getLevelStars(0, 0), press);
        EXPECT_EQ(getLevelStars(6, 22), press);
        EXPECT_EQ(getLevelStars(6, 23), press < 3 ? press : 2) << "the pack's last level keeps two";
    }
    EXPECT_TRUE(isLevelUnlocked(6, 23));
    screen->onButtonPressed(DebugController::Medals);
    EXPECT_EQ(prefs->getIntForKey(ZString::createWithUtf8("DEV_PREFS_ADD_STARS_MEDALS"), 0), 3);
}

TEST_F(DebugScreenAdsFreeTest, TheShowcaseListsTheEditionsEntriesAndTheCloserKeepsTwoResources)
{
    Mok2Popup* list = screen->createPopupShowcase();
    std::vector<Button*> buttons;
    collectElements(list, buttons);
    std::vector<int32_t> ids;
    // Entries have ids from 1 up, so a positive id tells them from the list's other buttons.
    for (Button* button : buttons)
        if (button->buttonId > 0)
            ids.push_back(button->buttonId);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 21, 36, 46, 47, 48, 49, 50, 51, 54, 55}));
    EXPECT_EQ(PopupCloser::instance()->getEntries().size(), 2u);
    list->onButtonPressed(Popup::kCloseButtonId);
}

} // namespace
