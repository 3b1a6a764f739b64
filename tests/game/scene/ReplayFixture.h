#pragma once

#include "LevelPlay.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/FeatureSwitches.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "tests/game/scene/EditorFixture.h"

#include <string>
#include <vector>

// Levels played with the developer switch on, the editor fixture behind them.
class ReplayTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        setDebugEnabledForTesting(true);
    }
    void TearDown() override
    {
        setDebugEnabledForTesting(false);
        LevelPlayTest::TearDown();
    }

    /// Loads a sample map by name and waits for its journals.
    void loadMap(const std::string& name)
    {
        scene->mapName = name;
        load(readTextFile(kMaps / name));
        editor.finishDownloads(scene->getRecorder());
    }

    /// Steps until the level is won or lost, at most the given steps; the steps taken.
    int32_t playUntilOver(int32_t limit)
    {
        int32_t steps = 0;
        while (!scene->isLevelOver() && steps < limit) {
            step(1);
            ++steps;
        }
        return steps;
    }

    EditorFixture editor;
};
