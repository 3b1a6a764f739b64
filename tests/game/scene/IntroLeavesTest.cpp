/*
 * Loads the starter level under several level modes and positions and checks when a burst of
 * leaves opens it. The mode and the current level are set before each load, because the burst is
 * looked for right after it. Where one is found, its size, its place and its removal are checked
 * too.
 */
#include "IntroLeaves.h"
#include "StoredLevelPlay.h"
#include "game/scene/LevelNeighbours.h"
#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "tests/game/BundleResources.h"

#include <gtest/gtest.h>

namespace {

// The starter level loaded as the current level of a levels mode, with the leaves' atlas loaded.
class IntroLeavesTest : public StoredLevelPlayTest {
protected:
    void SetUp() override
    {
        StoredLevelPlayTest::SetUp();
        ASSERT_TRUE(bundle.load(IMG_FOREST_FX));
    }

    void TearDown() override
    {
        // The mode is set through a static call and would carry over into later tests, so it goes
        // back to 0.
        LevelNeighbours::setLevelsMode(0);
        StoredLevelPlayTest::TearDown();
    }

    BundleResources bundle;
};

} // namespace

// Only the production levels' very first level opens with the leaves, bursting under the character.
TEST_F(IntroLeavesTest, OnlyTheFirstProductionLevelOpensWithTheLeaves)
{
    struct Case {
        const char* name = nullptr;
        int32_t levelsMode = 0;
        LevelRef current;
        bool leaves = false;
    };
    // The rows after the first change either the level, the pack or the mode, so each condition is
    // seen to matter by itself.
    const Case cases[] = {
        {"the first level of the production levels", 1, {0, 0}, true},
        {"its second level", 1, {0, 1}, false},
        {"the first level of the second pack", 1, {1, 0}, false},
        {"the first level played from the editor's list", 0, {0, 0}, false},
        {"the first level of a pack played through", 2, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelNeighbours::setLevelsMode(c.levelsMode);
        setCurrentPackAndLevel(c.current);
        load(readTextFile(kMaps / "starter.xml"));
        ForestLeafsIntroParticles* burst = introLeavesOf(scene);
        ASSERT_EQ(burst != nullptr, c.leaves);
        if (!burst)
            continue;
        EXPECT_EQ(burst->particleCount, 30);
        const BaseElement* character = scene->getList(GameScene::GUBBOS)->objectAtIndex(0);
        EXPECT_FLOAT_EQ(burst->x, character->x);
        // The burst starts 20 below the character's own position, at the same x.
        EXPECT_FLOAT_EQ(burst->y, character->y + 20.0f);
        step(120);
        EXPECT_EQ(introLeavesOf(scene), nullptr) << "the layer lets the burst go once its leaves have lived";
    }
}
