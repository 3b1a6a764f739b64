#include "game/elements/Bomb.h"
#include "game/elements/Booka.h"
#include "game/elements/Clover.h"
#include "game/elements/Fireball.h"
#include "game/elements/Fruit.h"
#include "game/elements/GeneralPolygon.h"
#include "game/scene/GameState.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's fruit skins, by kind, and the other gadgets' main colours
const Pixel kFruitRed{221, 34, 51, 255};
const Pixel kFruitBerry{238, 68, 119, 255};
const Pixel kFruitGrape{136, 85, 187, 255};
const Pixel kFruitOrange{238, 136, 34, 255};
const Pixel kCloverLeaf{68, 170, 68, 255};
const Pixel kBombShell{51, 51, 68, 255};
const Pixel kBookaFur{51, 85, 170, 255};
const Pixel kBookaBelly{119, 153, 221, 255};
const Pixel kBookaPaw{34, 51, 102, 255};
const Pixel kFireballRed{238, 85, 34, 255};

class PickupsAndHazardsRenderTest : public GadgetArtRenderTest {
protected:
    void TearDown() override
    {
        GameState::instance()->setGameMode(0);
        GadgetArtRenderTest::TearDown();
    }

    Pixel at(const BaseElement* element, float dx, float dy)
    {
        return readPixel(static_cast<int32_t>(std::lround(element->x + dx)),
                         static_cast<int32_t>(std::lround(element->y + dy)));
    }

    /// Pixels with a full red channel in a rectangle of the screen: an opaque flame's own colours, or an additive
    /// one's over the level's pale background (whose red is far from full).
    int32_t firePixels(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        const std::vector<uint8_t> bytes = readPixels(left, 960 - top - height, width, height);
        int32_t count = 0;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            count += bytes[i] >= 0xF8 ? 1 : 0;
        return count;
    }

    /// The level's background where nothing is drawn over it.
    Pixel background() { return readPixel(600, 40); }
};

} // namespace

// Each kind of the fruit challenge's fruit shows its own skin where it waits; taken, it fades before it bursts.
TEST_F(PickupsAndHazardsRenderTest, EachFruitShowsItsSkinUntilItIsTaken)
{
    loadArt({IMG_FRUITS, FL_FRUITS});
    loadObjects("");
    // fruit is drawn in the fruit challenge only (whose level would make a grid of them)
    GameState::instance()->setGameMode(1);
    const Pixel skins[Fruit::KIND_COUNT] = {kFruitRed, kFruitBerry, kFruitGrape, kFruitOrange};
    Fruit* fruits[Fruit::KIND_COUNT] = {};
    for (int32_t kind = 0; kind < Fruit::KIND_COUNT; ++kind) {
        fruits[kind] = Fruit::create(scene, kind, kind + 1, 120.0f + 120.0f * static_cast<float>(kind), 300.0f);
        ASSERT_NE(fruits[kind], nullptr);
        scene->addToList(GameScene::FRUITS, fruits[kind]);
        scene->addChild(fruits[kind]);
    }
    step(1);
    render();
    for (int32_t kind = 0; kind < Fruit::KIND_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_PIXEL(at(fruits[kind], 6.0f, 10.0f), skins[kind], 3) << "its skin";
        EXPECT_PIXEL(at(fruits[kind], 0.0f, -34.0f), background(), 3) << "above its leaf";
    }

    fruits[0]->collectFromReplay();
    step(30);
    render();
    EXPECT_FALSE(samePixel(at(fruits[0], 6.0f, 10.0f), kFruitRed, 6)) << "the taken one is gone";
    EXPECT_PIXEL(at(fruits[1], 6.0f, 10.0f), kFruitBerry, 3) << "the others wait";
}

// A clover shows its four leaves, half clear as it waits and at full strength once highlighted.
TEST_F(PickupsAndHazardsRenderTest, ACloverShowsItsLeavesHalfClearUntilHighlighted)
{
    loadArt({IMG_CLOVER, FL_CLOVER});
    loadObjects("");
    Clover* clover = Clover::create(scene, makeDescription({{"x", "160"}, {"y", "200"}}));
    scene->addToList(GameScene::CLOVERS, clover);
    scene->addChild(clover);
    step(1);
    render();
    // the dark green leaf half clear over the pale background: darker than it, but not the leaf's own colour
    const Pixel leaf = at(clover, 5.0f, -16.0f);
    const Pixel behind = background();
    EXPECT_LT(leaf.r + 20, behind.r) << leaf << " over " << behind;
    EXPECT_LT(leaf.g + 20, behind.g) << leaf << " over " << behind;
    EXPECT_FALSE(samePixel(leaf, kCloverLeaf, 20)) << leaf;
    EXPECT_PIXEL(at(clover, 22.0f, -22.0f), behind, 3) << "between two leaves";

    clover->highlight();
    step(1);
    render();
    EXPECT_PIXEL(at(clover, 5.0f, -16.0f), kCloverLeaf, 3) << "highlighted";
}

// A placed bomb shows its shell over the fuse's time and is gone once its blast is over.
TEST_F(PickupsAndHazardsRenderTest, ABombShowsItsShellUntilItsBlastIsOver)
{
    loadArt({IMG_BOMB, FL_BOMB});
    loadObjects("");
    Bomb* bomb = Bomb::create(scene, 320.0f, 400.0f);
    // held past the scene's removal pass, which lets the bomb go once its blast is over
    bomb->retain();
    scene->addToList(GameScene::BOMBS, bomb);
    scene->addChild(bomb);
    step(1);
    render();
    // the shell's fading has begun
    EXPECT_PIXEL(at(bomb, 4.0f, 12.0f), kBombShell, 6) << "the shell";
    EXPECT_PIXEL(at(bomb, 28.0f, 28.0f), background(), 3) << "beside it";

    for (int32_t frame = 0; frame < 90 && scene->getList(GameScene::BOMBS)->nonNullCount > 0; ++frame)
        step(1);
    EXPECT_FALSE(bomb->isArmed());
    bomb->release();
    render();
    EXPECT_PIXEL(readPixel(324, 412), background(), 3) << "gone with its blast";
}

// A booka is a round blue creature; while ropes hold it, it raises its arms to them.
TEST_F(PickupsAndHazardsRenderTest, ABookaShowsItsBodyAndRaisesItsArmsToItsRopes)
{
    loadArt({IMG_GREMLIN_FROG_BOOKA, FL_BOOKA});
    loadObjects(R"(<booka id="b" x="80" y="300" body_type="static"/>
                   <booka id="held" x="240" y="300"/>
                   <circle id="left_hook" x="200" y="230" radius="6" body_type="static"/>
                   <circle id="right_hook" x="280" y="230" radius="6" body_type="static"/>
                   <rope_instance body1_id="held" body2_id="left_hook" length="45"/>
                   <rope_instance body1_id="held" body2_id="right_hook" length="45"/>)");
    auto* alone = static_cast<Booka*>(scene->getList(GameScene::BOOKAS)->objectAtIndex(0));
    auto* held = static_cast<Booka*>(scene->getList(GameScene::BOOKAS)->objectAtIndex(1));
    ASSERT_GT(held->x, alone->x);
    render();
    for (const Booka* booka : {alone, held}) {
        SCOPED_TRACE(booka == held ? "held" : "alone");
        EXPECT_PIXEL(at(booka, -30.0f, 2.0f), kBookaFur, 3) << "its fur";
        EXPECT_PIXEL(at(booka, 0.0f, 20.0f), kBookaBelly, 3) << "its belly";
    }
    EXPECT_PIXEL(at(held, -45.0f, -53.0f), kBookaPaw, 3) << "a paw raised to a rope";
    EXPECT_PIXEL(at(held, 45.0f, -53.0f), kBookaPaw, 3) << "the other paw";
    EXPECT_PIXEL(at(alone, -45.0f, -53.0f), background(), 3) << "no rope, no arms";
}

// A fireball is a glowing ball; a shape it burns goes up in flames that stay a moment after the shape is gone.
TEST_F(PickupsAndHazardsRenderTest, AFireballGlowsAndTheShapeItBurnsShowsFlames)
{
    loadArt({IMG_FIREBALL, FL_FIREBALL, IMG_FLAMES, FL_FLAMES});
    loadObjects(R"(<fireball id="f" x="60" y="100" body_type="static"/>
                   <rectangle id="shelf" x="200" y="300" width="120" height="10" body_type="static"/>)");
    auto* fireball = first<Fireball>(GameScene::FIREBALLS);
    render();
    EXPECT_PIXEL(at(fireball, 14.0f, 10.0f), kFireballRed, 3) << "the ball";
    // the shelf spans 280..520 by 590..610 px; its flames rise from it
    ASSERT_LT(background().r, 0xF0);
    EXPECT_EQ(firePixels(260, 520, 280, 120), 0) << "no flames before it burns";

    auto* shelf = first<GeneralPolygon>(GameScene::STATIC_POLYGONS);
    shelf->burnByFireball();
    step(9);
    render();
    EXPECT_GT(firePixels(260, 520, 280, 120), 600) << "its flames";
}
