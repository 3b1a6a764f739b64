#pragma once

#include "SceneTestSupport.h"
#include "game/effects/Candy.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/GameStateDelegate.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

inline const std::filesystem::path kMaps = std::filesystem::path(NX_SOURCE_DIR) / "assets/maps";
inline constexpr float kFrame = 1.0f / 60.0f;

class PlayedSounds : public SoundMgr {
public:
    using SoundMgr::play;
    void play(int64_t number) override { played.push_back(number); }
    std::vector<int64_t> played;
};

/// The design screen (where a candy is in play, with no margin around it) and the sample game design.
inline void useDesignScreenAndSampleDesign()
{
    ScreenSizeMgr::setScreenSize(640, 960);
    ScreenSizeMgr::setDrawableSize(640, 960);
    MasterGameDesign::instance()->xmlLoaded(parseLevel(readTextFile(kMaps / "!_MasterGameDesignDocument.xml")),
                                            MasterGameDesign::getDocumentName(), true);
}

struct Outcome : GameStateDelegate {
    int32_t wins = 0;
    int32_t losses = 0;
    void onWin() override { ++wins; }
    void onLose() override { ++losses; }
};

// Levels played with the sample game design, with win and loss counted.
class LevelPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        useDesignScreenAndSampleDesign();
        GameState::instance()->addDelegate(&outcome);
        scene = GameScene::create();
        scene->retain();
    }

    void TearDown() override
    {
        GameState::instance()->removeDelegate(&outcome);
        scene->release();
        ZAutoreleasePool::drain();
    }

    void load(const std::string& xml) { scene->loadLevel(parseLevel(xml)); }

    void step(int32_t frames)
    {
        // the frame loop drains the pool after each update
        for (int32_t i = 0; i < frames; ++i) {
            scene->update(kFrame);
            ZAutoreleasePool::drain();
        }
    }

    void touch(int32_t finger, float x, float y, int phase)
    {
        NX::Touch t;
        t.id = finger;
        t.x = x;
        t.y = y;
        if (phase == 0)
            scene->onTouchDown(t);
        else if (phase == 1)
            scene->onTouchMove(t);
        else
            scene->onTouchUp(t);
    }

    /// A straight swipe from (x0, y) to (x1, y) in four moves.
    void swipe(int32_t finger, float x0, float x1, float y)
    {
        touch(finger, x0, y, 0);
        for (int32_t i = 1; i <= 4; ++i)
            touch(finger, x0 + (x1 - x0) * static_cast<float>(i) / 4.0f, y, 1);
        touch(finger, x1, y, 2);
    }

    Candy* candy(int32_t i = 0) const
    {
        return static_cast<Candy*>(scene->getList(GameScene::CANDIES)->objectAtIndex(i));
    }

    Outcome outcome;
    GameScene* scene = nullptr;
};

