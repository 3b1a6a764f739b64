/*
 * Loads each sample map into a scene of its own and runs it for 300 steps of 1/60 s, five seconds
 * of play, to show that it parses, has static polygons and keeps counting frames.
 */
#include "game/scene/GameScene.h"

#include "SceneTestSupport.h"
#include "game/elements/GeneralPolygon.h"
#include "game/scene/LevelNeighbours.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kSampleLevelsMaps = std::filesystem::path(NX_SOURCE_DIR) / "assets/maps";

} // namespace

TEST(SampleLevels, EveryLevelLoadsAndSteps300Times)
{
    // Designs are set through a static call, outside any one scene, so one call before the loop
    // serves all levels.
    LevelNeighbours::setDesign("candy", makeDescription({{"shapeType", "circle"},
                                                         {"body_type", "dynamic"},
                                                         {"radius", "15"},
                                                         {"density", "1"},
                                                         {"gravityScale", "1"}}));
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSampleLevelsMaps)) {
        const std::string name = entry.path().filename().string();
        if (name == "sortedlist.xml" || name == "allmaps.xml" || name[0] == '!')
            continue;
        SCOPED_TRACE(name);
        XMLNode* root = parseLevel(readTextFile(entry.path()));
        ASSERT_NE(root, nullptr);
        GameScene* scene = GameScene::create();
        scene->loadLevel(root);
        EXPECT_GT(scene->getList(GameScene::STATIC_POLYGONS)->nonNullCount, 0);
        for (int i = 0; i < 300; ++i)
            scene->update(1.0f / 60.0f);
        EXPECT_EQ(scene->getFrame(), 300);
        ++levels;
    }
    // The loop passes on a folder with no maps in it; this floor makes such a run fail.
    EXPECT_GE(levels, 20);
}
