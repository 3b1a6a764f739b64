#include "tests/game/PressableAreas.h"
#include "tests/game/app/MissionsOnMap.h"
#include "tests/game/app/SeededHome.h"
#include "tests/game/app/ShellApp.h"

#include "game/app/Mok2RootController.h"
#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/screen/MissionsElement.h"
#include "game/menus/MenuController.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreScreen.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/app/DesktopInputManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The whole game in the test process at 640 x 960: each screen of the road as a returning player opens it, drawn,
/// then every button of the root's tree checked against its picture.
class PressableAreasTest : public ShellAppTest {
protected:
    /// A returning player (age given, intro played) with the first `won` levels won, on the map, with the
    /// missions section holding `missions` when given (read once the program runs: the section's first use
    /// reads the bundle through the application).
    void openMap(int32_t won, const std::string& missions = "")
    {
        launch();
        if (!missions.empty())
            runMission(missions);
        setUserAge(30);
        skipIntro();
        winFirstLevels(won);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        root()->switchToChild(ScreenIndex::Map, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Map));
        frames(60);
    }

    /// One more frame drawn, then every button the root would hand a touch checked.
    /// A press and release at a point of the window, a frame apart.
    void tap(float x, float y)
    {
        pressAndRelease(x, y);
        // the map hands a quick tap to its children a moment later
        frames(30);
    }

    /// `trimmed`: buttons whose touch area leaves out a part of the picture by design.
    void expectEveryButtonAnswersOverItsPicture(const std::vector<const Button*>& trimmed = {})
    {
        forgetDrawnPlaces(root());
        frames(1);
        for (const PressableFault& fault : pressableFaults(root())) {
            if (std::find(trimmed.begin(), trimmed.end(), fault.button) == trimmed.end())
                ADD_FAILURE() << fault;
        }
    }
};

} // namespace

TEST_F(PressableAreasTest, TheMapAndItsStatusBar)
{
    openMap(1);
    expectEveryButtonAnswersOverItsPicture();
}

// The missions icon stands at the top of the map, far to the right: scrolled there, the whole icon answers.
TEST_F(PressableAreasTest, TheMissionsIconOnAScrolledMapAnswersOverItsWholePicture)
{
    // 4 October 2024, 10:00 UTC: the mission below runs
    Missions::setClock([] { return int64_t{1728000000 + 10 * 3600}; });
    for (float y : {110.0f, 128.0f, 150.0f}) {
        SCOPED_TRACE(testing::Message() << "tap at 68," << y);
        openMap(1, "<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"2\"/>");
        auto* map = dynamic_cast<MapSelectController*>(root()->getChildView(ScreenIndex::Map));
        ASSERT_NE(map, nullptr);
        MissionsElement* missions = findMissions(map);
        ASSERT_NE(missions, nullptr);
        ASSERT_TRUE(missions->isEnabled());
        scrollMissionsTo(map, missions, 68.0f);
        frames(1);
        expectEveryButtonAnswersOverItsPicture();
        tap(68.0f, y);
        EXPECT_NE(map->getChildWithName(ZString::createWithUtf8(MapSelectController::kMissionsPopupName)), nullptr)
            << "the missions list opens";
        endTheApplication();
    }
    runMission("");
    Missions::setClock(nullptr);
}

TEST_F(PressableAreasTest, TheMenu)
{
    launch();
    setUserAge(30);
    skipIntro();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    frames(120);
    expectEveryButtonAnswersOverItsPicture();
}

// The first level as a first start opens it, after the intro: the HUD's buttons, the power-up row expanded too.
TEST_F(PressableAreasTest, TheLevelHud)
{
    launch();
    setUserAge(30);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    ASSERT_TRUE(passIntro());
    // the row slides in
    frames(60);
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    // the restart button's lowest 12 pixels leave a swipe there to the rope under it
    expectEveryButtonAnswersOverItsPicture({level->getHud()->getRestartButton()});
}

// The store's main page from the menu, with the power-up counters of its frame.
TEST_F(PressableAreasTest, TheStoresMainPage)
{
    launch();
    setUserAge(30);
    skipIntro();
    ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
    auto* menu = dynamic_cast<MenuController*>(root()->getChildView(ScreenIndex::Menu));
    ASSERT_NE(menu, nullptr);
    StoreScreen::show(menu, MenuController::StoreChild, "test", StoreHelper::Main, StoreHelper::None,
                      StoreHelper::TutorialNone);
    ASSERT_TRUE(runUntil([menu] {
        View* store = menu->getChildView(MenuController::StoreChild);
        return store && menu->getActiveChildView() == store && !menu->isTransitionActive();
    }));
    frames(60);
    expectEveryButtonAnswersOverItsPicture();
}
