#include "game/elements/Pin.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/Mok2Preferences.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/ui/GLState.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <memory>
#include <string>

namespace {

const Pixel kHolderIron{85, 68, 51, 255};
const Pixel kDebugFill{0, 0, 255, 255};

class DrawPassesRenderTest : public GadgetArtRenderTest {
protected:
    /// The pixel at the point with only these objects in the level.
    Pixel drawnAlone(const std::string& objects, int32_t x, int32_t y)
    {
        loadObjects(objects);
        render();
        return readPixel(x, y);
    }
};

} // namespace

// The scene draws by kinds in a fixed order, not in the order its children joined: each kind here joins the scene
// before the kind under it, yet is drawn over it where the two overlap.
TEST_F(DrawPassesRenderTest, AKindDrawnLaterCoversAnEarlierOneThatJoinedTheSceneAfterIt)
{
    loadArt({IMG_BINDING_TRIGGER_PUMP, FL_PUMP, IMG_STAR, IMG_GAME_GRADIENTS, FL_STAR, IMG_MAGNET, FL_MAGNET});
    struct OverlapCase {
        const char* name;
        const char* under;
        GameScene::ObjectList underList;
        const char* over;
        int32_t x, y;
    };
    const OverlapCase cases[] = {
        {"a pump over the candy in its bellows", R"(<candy id="candy" x="160" y="252"/>)", GameScene::CANDIES,
         R"(<pump id="p" x="160" y="250"/>)", 320, 504},
        {"a star over the ring of the magnet it lies on", R"(<magnet id="m" x="160" y="250"/>)", GameScene::MAGNETS,
         R"(<star id="s" x="160" y="250"/>)", 327, 511},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixel under = drawnAlone(c.under, c.x, c.y);
        const BaseElement* covered = first<BaseElement>(c.underList);
        const b2Vec2 underAt(covered->x, covered->y);
        const Pixel over = drawnAlone(c.over, c.x, c.y);
        ASSERT_FALSE(samePixel(under, over, 12)) << "the two kinds look alike there: " << under;
        const Pixel both = drawnAlone(std::string(c.under) + c.over, c.x, c.y);
        covered = first<BaseElement>(c.underList);
        ASSERT_LT(b2Distance(b2Vec2(covered->x, covered->y), underAt), 1.0f) << "the element under stays";
        EXPECT_PIXEL(both, over, 3);
    }
}

// A locked pin to the world draws its strap under the plank it holds and its cap over it: inside the plank the strap
// is hidden, past the plank's edge it shows, and the cap lies on the wood.
TEST_F(DrawPassesRenderTest, AWorldPinsStrapLiesUnderItsPlankAndItsCapOverIt)
{
    loadArt({IMG_BINDING_TRIGGER_PUMP, IMG_WOOD_PLANK});
    // a weightless plank 120 px by 40 px centred at (320, 500) px
    const std::string plank = R"(<rectangle id="a" x="160" y="250" width="60" height="20" body_type="dynamic"
                                            density="1" gravityScale="0"/>)";
    const std::string pin = R"(<pin id="p" x="160" y="250" pin_to_world="true" fixed_rotation="true"/>)";
    struct HolderPoint {
        const char* name;
        int32_t x, y;
    };
    // the strap is 18 px wide and reaches 33 px up and down from the pin, the cap is a disc of 10 px
    const HolderPoint onWood[] = {{"the strap's lower half inside the plank", 320, 515},
                                  {"the strap's upper half inside the plank", 324, 485}};
    for (const HolderPoint& p : onWood) {
        SCOPED_TRACE(p.name);
        const Pixel wood = drawnAlone(plank, p.x, p.y);
        ASSERT_FALSE(samePixel(wood, kHolderIron, 12)) << "the wood shows against the iron";
        const Pixel held = drawnAlone(plank + pin, p.x, p.y);
        ASSERT_EQ(first<Pin>(GameScene::PINS)->getBindingKind(), Pin::LOCKED_TO_WORLD);
        EXPECT_PIXEL(held, wood, 3);
    }
    drawnAlone(plank + pin, 320, 500);
    expectProbes({{"the strap past the plank's lower edge", 320, 526, kHolderIron},
                  {"the strap past the plank's upper edge", 320, 474, kHolderIron},
                  {"the cap on the wood", 327, 500, kHolderIron}});
}

// The developer's shape outlines come first, under everything; with the background left out they show where nothing
// else is drawn. A stencil left full by a mask drawn before the level, with the test still on, must not cut them.
TEST_F(DrawPassesRenderTest, TheDevelopersShapesAreNotCutByAStencilLeftOverFromBefore)
{
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    ASSERT_GT(stencilBits, 0) << "the context has no stencil to leave full";
    NX3::PropertyStore::setStandard(
        std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
    Mok2Preferences* prefs = (new Mok2Preferences())->init();
    setDebugEnabledForTesting(true);
    LevelNeighbours::setBooleanPreference("SHAPES_ON", true);
    LevelNeighbours::setBooleanPreference("LOW_RENDERING", true);
    loadObjects("");
    // a body no element draws: a 40 px box at (320, 500) px
    b2BodyDef def;
    def.position.Set(1.6f, 2.5f);
    b2PolygonShape box;
    box.SetAsBox(0.1f, 0.1f);
    scene->getWorld()->CreateBody(&def)->CreateFixture(&box, 0.0f);
    step(1);

    struct StencilCase {
        const char* name;
        bool staleMask;
    };
    const StencilCase cases[] = {{"a clean stencil", false}, {"a stencil a mask left full", true}};
    for (const StencilCase& c : cases) {
        SCOPED_TRACE(c.name);
        glViewport(0, 0, 640, 960);
        glClearColor(0, 0, 0, 0);
        glClearStencil(c.staleMask ? 1 : 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // the test a masked draw uses: only where nothing was marked
        GLState::current()->setStencilTestEnabled(true);
        GLState::current()->setStencilFunc(GL_EQUAL, 0, 0xFF);
        TransformStack::instance.reset();
        scene->draw();
        GLState::current()->setStencilTestEnabled(false);
        expectProbes({{"inside the box", 320, 500, kDebugFill}, {"beside it", 360, 500, kNothing}});
    }

    LevelNeighbours::setBooleanPreference("SHAPES_ON", false);
    LevelNeighbours::setBooleanPreference("LOW_RENDERING", false);
    setDebugEnabledForTesting(false);
    prefs->release();
    NX3::PropertyStore::setStandard(nullptr);
}
