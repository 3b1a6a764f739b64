/*
 * Checks where the play button leads and what becomes of the pack selection, a child view that is
 * made with the menu. Play looks at whether the second level is unlocked: if so it activates the
 * pack selection, otherwise it sets the first level as current and asks for its intro. Closing the
 * selection keeps the view, while deactivating the menu drops it. The tests call settle after each
 * transition before they look at the views.
 */
#include "game/menus/InteractiveGubbo.h"
#include "game/menus/MenuController.h"
#include "game/shell/BuildSwitches.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/ui/FlashAnimation.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

// The ads-free menu's road into the game: its pack selection, or the first level while that is not won.
class MenuPlayTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MenuController::menuResourceGroups().clear();
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        // Play sets this flag when it goes straight to the level, so it must start out false to
        // prove anything.
        Preferences::instance->setBooleanForKey(false, PREFS_PLAY_INTRO, false);
        menu = MenuController::create();
        menu->initWithParent(nullptr);
        root->addChild(menu);
    }

    void TearDown() override
    {
        MenuController::menuResourceGroups().clear();
        MenuTest::TearDown();
    }

    MenuController* menu = nullptr;
};

} // namespace

TEST_F(MenuPlayTest, PlayOpensThePacksOnceTheFirstLevelIsWonElseThatLevelWithItsIntro)
{
    ASSERT_TRUE(isAdsFreeBuild());
    ASSERT_NE(menu->getChildView(MenuController::PackSelectChild), nullptr) << "made with the menu";
    // The second level's lock stands for the first level's win: pack 0, level 1 is locked, so play
    // goes to pack 0, level 0.
    setLevelUnlocked(0, 1, false);
    menu->onPlayConfirmed();
    settle();
    EXPECT_EQ(menu->getChildView(MenuController::PackSelectChild), nullptr) << "the packs are left behind";
    EXPECT_EQ(getCurrentPackAndLevel().pack, 0);
    EXPECT_EQ(getCurrentPackAndLevel().level, 0);
    EXPECT_TRUE(Preferences::instance->getBooleanForKey(PREFS_PLAY_INTRO, false)) << "the level opens on its intro";

    // The first half dropped the pack selection, so it is made again for the second half to have
    // something to open.
    menu->recreatePackSelect();
    // A place other than 0, 0 shows that opening the packs leaves the current level alone.
    setCurrentPackAndLevel({1, 3});
    Preferences::instance->setBooleanForKey(false, PREFS_PLAY_INTRO, false);
    setLevelUnlocked(0, 1, true);
    menu->onPlayConfirmed();
    settle();
    EXPECT_EQ(menu->getActiveChildView(), menu->getChildView(MenuController::PackSelectChild));
    EXPECT_EQ(getCurrentPackAndLevel().pack, 1) << "the packs choose";
    EXPECT_FALSE(Preferences::instance->getBooleanForKey(PREFS_PLAY_INTRO, false));
}

TEST_F(MenuPlayTest, LeavingThePacksCalmsTheCharacterAndLeavingTheMenuDropsThem)
{
    setLevelUnlocked(0, 1, true);
    menu->onPlayConfirmed();
    settle();
    ASSERT_EQ(menu->getActiveChildView(), menu->getChildView(MenuController::PackSelectChild));
    auto* character = dynamic_cast<FlashAnimation*>(menu->getCharacter()->getCharacter());
    ASSERT_NE(character, nullptr);
    // Another timeline is started on purpose, so that idle afterwards can only come from leaving
    // the packs.
    character->playTimeline(InteractiveGubbo::Head);
    menu->deactivateActiveChild();
    settle();
    EXPECT_EQ(menu->getActiveChildView(), nullptr);
    EXPECT_TRUE(character->isTimelinePlaying(InteractiveGubbo::Idle)) << "back to idle";
    ASSERT_NE(menu->getChildView(MenuController::PackSelectChild), nullptr) << "kept while the menu stays";
    menu->onDeactivated();
    EXPECT_EQ(menu->getChildView(MenuController::PackSelectChild), nullptr);
}

TEST_F(MenuPlayTest, TheFacebookButtonIsNeverOfferedInThisEdition)
{
    // Age and login are set so that neither of them can be the reason for the disabled button.
    setUserAge(30);
    FacebookNetworkManager::instance()->logout();
    menu->onLoggedOut(FacebookNetworkManager::instance());
    EXPECT_FALSE(menu->getFacebookButton()->isEnabled()) << "a logged-out player of age";
}
