#include "game/menus/CloudController.h"
#include "game/menus/MenuController.h"
#include "game/menus/ProgressController.h"
#include "game/menus/ResetController.h"
#include "game/widgets/Mok2Processing.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/menus/CloudFixture.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A button of a screen and whether its press makes the pack boxes anew.
struct Row {
    const char* name;
    int32_t button;
    bool rebuilt;
};

// The ads-free menu at its place under the root, its pack boxes built, and the cloud screen over a cloud file that
// another device filled.
class CloudPackSelectTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MenuController::menuResourceGroups().clear();
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        useCloudFilledElsewhere();
        // made and set up once: a second init would drop the first one's child lists
        rootView = View::create();
        rootView->retain();
        WidgetHooks::rootView = [this] { return rootView; };
        menu = MenuController::create();
        menu->initWithParent(rootView);
        rootView->addChildViewWithIndex(menu, ScreenIndex::Menu);
        screen = CloudController::create();
        screen->initWithParent(nullptr);
        root->addChild(screen);
    }

    void TearDown() override
    {
        WidgetHooks::rootView = nullptr;
        rootView->release();
        CloudStorage::setStore(nullptr);
        MenuController::menuResourceGroups().clear();
        MenuTest::TearDown();
    }

    /// Whether the press made the menu's pack selection anew.
    bool rebuiltBy(const std::function<void()>& press)
    {
        View* before = menu->getChildView(MenuController::PackSelectChild);
        EXPECT_NE(before, nullptr);
        if (!before)
            return false;
        // held, so the rebuilt screen cannot take its address
        before->retain();
        press();
        View* after = menu->getChildView(MenuController::PackSelectChild);
        EXPECT_NE(after, nullptr);
        const bool rebuilt = after != before;
        before->release();
        return rebuilt;
    }

    View* rootView = nullptr;
    MenuController* menu = nullptr;
    CloudController* screen = nullptr;
};

} // namespace

// Only a merge changes what the boxes were built over: they are built again after it, and only then.
TEST_F(CloudPackSelectTest, TheMergeBuildsThePackBoxesAgain)
{
    const Row rows[] = {
        {"turned on: merged", CloudController::TurnOn, true},
        {"turned off", CloudController::TurnOff, false},
        {"back", CloudController::Back, false},
    };
    ASSERT_TRUE(isAdsFreeBuild());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rebuiltBy([&] { screen->onButtonPressed(row.button); }), row.rebuilt);
    }
    EXPECT_TRUE(isLevelCompleted(0, 1)) << "the other device's win reached this one";
}

// The fault: a progress reset left the pack boxes built over the progress of before it, so the menu still showed the
// packs opened and their stars until the next start.
TEST_F(CloudPackSelectTest, AProgressResetBuildsThePackBoxesAgainAndACancelDoesNot)
{
    const Row rows[] = {
        {"cancel", ResetController::Cancel, false},
        {"back", ResetController::Back, false},
        {"reset", ResetController::Confirm, true},
    };
    ASSERT_TRUE(isAdsFreeBuild());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetController* reset = ResetController::create();
        reset->initWithParent(nullptr);
        root->addChild(reset);
        EXPECT_EQ(rebuiltBy([&] { reset->onButtonPressed(row.button); }), row.rebuilt);
        root->removeChild(reset);
    }
}

// Packs a restore brings back open boxes the pack selection was built without: a finished restore builds it again.
TEST_F(CloudPackSelectTest, AFinishedRestoreBuildsThePackBoxesAgain)
{
    struct Ending {
        const char* name;
        std::function<void(ProgressController*)> end;
        bool rebuilt;
    };
    const Ending endings[] = {
        {"failed", [](ProgressController* p) { p->onRestoreFailed(nullptr); }, false},
        {"cancelled", [](ProgressController* p) { p->onRestoreCancelled(); }, false},
        {"finished", [](ProgressController* p) { p->onRestoreFinished(); }, true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        ProgressController* progress = ProgressController::create();
        progress->initWithParent(nullptr);
        root->addChild(progress);
        Mok2ProcessingSupervisor::instance().show();
        EXPECT_EQ(rebuiltBy([&] { ending.end(progress); }), ending.rebuilt);
        EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
        root->removeChild(progress);
    }
}
