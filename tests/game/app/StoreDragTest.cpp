#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/menus/MenuController.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pController.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreScreen.h"
#include "game/widgets/ButtonLock.h"
#include "game/widgets/CategoryScrollableContainer.h"
#include "nxkit/app/DesktopInputManager.h"

#include <gtest/gtest.h>

namespace {

/// The whole game at 640 x 960, a returning player's store opened from the menu; touches go in as the platform
/// hands them over, a frame apart.
class StoreDragTest : public ShellAppTest {
protected:
    StoreF2pController* openStore()
    {
        launch();
        setUserAge(30);
        skipIntro();
        if (!runUntilChild(ScreenIndex::Menu))
            return nullptr;
        auto* menu = dynamic_cast<MenuController*>(root()->getChildView(ScreenIndex::Menu));
        if (!menu)
            return nullptr;
        StoreScreen::show(menu, MenuController::StoreChild, "test", StoreHelper::Main, StoreHelper::None,
                          StoreHelper::TutorialNone);
        auto* store = dynamic_cast<StoreF2pController*>(menu->getChildView(MenuController::StoreChild));
        const bool shown = store && runUntil([menu, store] {
            return menu->getActiveChildView() == store && !menu->isTransitionActive();
        });
        frames(30);
        return shown ? store : nullptr;
    }

    /// A finger down at (320, 800), held still for `hold` frames, then straight up by `distance` over `steps`
    /// frames, then lifted.
    void drag(int hold, float distance, int steps)
    {
        NX::Touch touch;
        touch.x = 320.0f;
        touch.y = 800.0f;
        NX::DesktopInputManager::instance().touchBegan(touch);
        frames(hold);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            touch.y = 800.0f - distance * static_cast<float>(i) / static_cast<float>(steps);
            NX::DesktopInputManager::instance().touchMoved(touch);
        }
        frames(1);
        NX::DesktopInputManager::instance().touchEnded(touch);
        frames(60);
    }
};

} // namespace

// The main page's list follows the finger however slowly it moves: a slow drag (400 pixels over 50 frames) scrolls it
// as a quick push (over 5 frames) does, also when the finger rests on a button a moment before it moves.
TEST_F(StoreDragTest, TheMainPageFollowsASlowDragAsAQuickOne)
{
    struct Case {
        int hold, steps;
    };
    for (const Case& c : {Case{0, 5}, Case{0, 50}, Case{12, 50}, Case{12, 5}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.hold << " frames, over " << c.steps << " frames");
        StoreF2pController* store = openStore();
        ASSERT_NE(store, nullptr);
        ScrollableContainer* list = store->getItemsList()->getContainer();
        const float before = list->getScrollPosition().y;
        drag(c.hold, 400.0f, c.steps);
        EXPECT_GT(list->getScrollPosition().y - before, 150.0f);
        EXPECT_FALSE(ButtonLock::instance().locked) << "the button under the finger let go: the page takes taps";
        endTheApplication();
    }
}
