#pragma once

#include "game/level/GameController.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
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

    /// The level screen made again from the menu, on that level: a start from outside.
    void enterFromMenu(int32_t pack, int32_t level, int32_t gameMode = 0)
    {
        root()->switchToChild(ScreenIndex::Menu, nullptr);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        root()->removeChildView(ScreenIndex::Level);
        setCurrentPackAndLevel({pack, level});
        ZDictionary* parameters = ZDictionary::create();
        parameters->setObjectForKey(ZString::createWithInt(gameMode), ZString::createWithUtf8("chType"));
        root()->switchToChild(ScreenIndex::Level, parameters);
        ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    }

    GameController* level() const { return dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level)); }
};
