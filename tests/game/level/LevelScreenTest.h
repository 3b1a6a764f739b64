#pragma once

#include "game/level/GameController.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "tests/game/app/ShellApp.h"

#include <gtest/gtest.h>

/// The whole game launched with an age stored, through the intro to the first level's screen.
class LevelScreenTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        launch();
        setUserAge(30);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
        ASSERT_TRUE(passIntro());
    }

    GameController* level() const { return dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level)); }
};
