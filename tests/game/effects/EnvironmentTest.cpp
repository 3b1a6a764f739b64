/*
 * Checks how a level's location name chooses its look, and how scratches on a polygon age. A
 * location name maps to an environment number, which in turn selects a polygon style and a
 * background texture. One test follows that path through a whole parsed level, while the others
 * check each step on its own.
 */
#include "game/effects/GameSceneDecorator.h"
#include "game/effects/PolygonStyle.h"
#include "game/effects/TexturedPolygon.h"
#include "game/elements/GeneralPolygon.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

TEST(GameSceneDecorator, EnvironmentOfTheLocation)
{
    struct Case {
        const char* location;
        int32_t environment;
    };
    // Names must match exactly, case included: "Forest" gives 0, as do an unknown name, an empty
    // one and, below, a null one.
    const Case cases[] = {{"forest", 1},      {"canyon", 2},    {"junkyard", 3}, {"city", 4},
                          {"ventilation", 5}, {"candyshop", 6}, {"bakery", 7},   {"Forest", 0},
                          {"moon", 0},        {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        GameSceneDecorator* decorator = GameSceneDecorator::create(ZString::createWithCString(c.location));
        EXPECT_EQ(decorator->getEnvironment(), c.environment);
    }
    EXPECT_EQ(GameSceneDecorator::create(nullptr)->getEnvironment(), 0);
}

TEST(PolygonStyle, EightStylesEachWithItsPacksFill)
{
    // Indexed by environment. Numbers 0 and 1 share the forest fill, so a level without a known
    // location still has a texture.
    const int64_t fills[] = {IMG_FOREST_FILL, IMG_FOREST_FILL,      IMG_CANYON_FILL,    IMG_JUNKYARD_FILL,
                             IMG_CITY_FILL,   IMG_VENTILATION_FILL, IMG_CANDYSHOP_FILL, IMG_BAKERY_FILL};
    for (int32_t environment = 0; environment < 8; ++environment) {
        SCOPED_TRACE(environment);
        const PolygonStyle& style = getPolygonStyle(environment);
        EXPECT_EQ(style.fillTexture, fills[environment]);
        EXPECT_EQ(style.borderTexture, -1);
    }
    // A number outside the table falls back to the forest style.
    EXPECT_EQ(getPolygonStyle(99).fillTexture, IMG_FOREST_FILL);
    EXPECT_EQ(environmentBackgroundTexture(0), IMG_FOREST_BACK);
    EXPECT_EQ(environmentBackgroundTexture(7), IMG_BAKERY_BACK);
}

TEST(PolygonStyle, StaticShapesTakeTheLocationNamedAfterThem)
{
    GameScene* scene = GameScene::create();
    // The location comes after the rectangle in the layer, yet the floor must still get the city
    // fill, so the result may not depend on the order of the objects.
    scene->loadLevel(parseLevel(R"(<map><layer name="Objects">
      <rectangle id="floor" x="160" y="440" width="300" height="20" body_type="static"/>
      <gameDesign id="level_design" location="city"/>
    </layer></map>)"));
    auto* floor = static_cast<GeneralPolygon*>(scene->findObjectById(ZString::createWithCString("floor")));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getTexturedPolygon()->getStyle().fillTexture, IMG_CITY_FILL);
    ASSERT_NE(scene->getBackground(), nullptr);
    EXPECT_EQ(scene->getBackground()->parent, scene);
}

TEST(TexturedPolygon, ScratchesNeedFivePointsAndExpireInOrder)
{
    TexturedPolygon* polygon = TexturedPolygon::create();
    // Four points are one too few, so the scratch is dropped at once.
    polygon->addScratch({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3.0f);
    EXPECT_EQ(polygon->getScratchCount(), 0);
    const std::vector<b2Vec2> mark = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    polygon->addScratch(mark, 1.0f);
    polygon->update(0.5f);
    // The second mark is half a second younger than the first. After the 0.6 step their ages are
    // 1.1 and 0.6, so only the first has outlived its 1.0; the last step brings the second to 1.1
    // as well.
    polygon->addScratch(mark, 1.0f);
    polygon->update(0.6f);
    EXPECT_EQ(polygon->getScratchCount(), 1);
    polygon->update(0.5f);
    EXPECT_EQ(polygon->getScratchCount(), 0);
}
