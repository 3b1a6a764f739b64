// Bytes as a level file: parsed, loaded into a scene and stepped 300 times with
// one swipe across the screen on the way and then the power-ups' taps (a balloon,
// a bomb, a teleport, the candy rain), so whatever a level file can say reaches
// Box2D only in a form it accepts.
#include "SceneSwipe.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

// Registers a fixed set of element designs once per process, then turns each input into a scene
// and plays it for 300 steps. define stores one design under its id in LevelNeighbours, and
// defineDesigns has to run before the first level is loaded. In each step the swipe, the frog taps
// and the power-up taps go to the scene first and update follows, so the touches are in place when
// the step is computed. Input that does not parse makes no scene and goes straight to the cleanup.
void define(const char* id, std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    ZDictionary* design = ZDictionary::create();
    // Pairs are written key first, but setObjectForKey takes the object first, hence the swapped
    // order.
    for (const auto& [key, value] : pairs)
        design->setObjectForKey(ZString::createWithCString(value), ZString::createWithCString(key));
    LevelNeighbours::setDesign(id, design);
}

// The designs of the elements a level file can make, as the sample document gives them.
void defineDesigns()
{
    define("candy", {{"shapeType", "circle"}, {"body_type", "dynamic"}, {"radius", "15"},
                     {"density", "1"}, {"friction", "0.5"}, {"gravityScale", "1"}});
    define("star", {{"shapeType", "circle"}, {"body_type", "kinematic"}, {"radius", "16"}, {"isSensor", "true"}});
    define("grab", {{"shapeType", "circle"}, {"body_type", "static"}, {"radius", "8"}, {"isSensor", "true"}});
    define("rope_design", {{"bone_length", "10"}, {"stretch_hertz", "0"}});
    define("gubbo", {{"shapeType", "rectangle"}, {"body_type", "dynamic"}, {"width", "56"}, {"height", "56"},
                     {"density", "1.5"}, {"fixedRotation", "true"}});
    // the gadgets
    define("balloon", {{"shapeType", "circle"}, {"body_type", "dynamic"}, {"radius", "23"}, {"density", "0.3"},
                       {"gravityScale", "-3"}, {"linearDamping", "1"}});
    define("balloon_design", {{"stratosphere_y", "160"}, {"stratosphere_koeff", "0.2"},
                              {"stratosphere_damping_koeff", "3"}, {"default_length", "80"}});
    define("balloonGenerator", {{"shapeType", "circle"}, {"body_type", "static"}, {"radius", "20"}, {"isSensor", "true"}});
    // The polygon text is a flat list of x,y pairs: these eight numbers are four corners, an
    // outline 60 wide and 32 high around the origin.
    define("helicopter", {{"shapeType", "polygon"}, {"body_type", "kinematic"}, {"polygon", "-30,-16,30,-16,30,16,-30,16"},
                          {"isSensor", "true"}});
    define("thrower", {{"shapeType", "rectangle"}, {"body_type", "static"}, {"width", "40"}, {"height", "12"}});
    define("thrower_design", {{"power", "4"}});
    define("pump_design", {{"power", "0.12"}, {"cone_height", "2"}, {"cone_width", "1"}, {"debug", "false"}});
    define("magnet", {{"shapeType", "circle"}, {"body_type", "static"}, {"radius", "12"}});
    define("magnet_design", {{"force", "2"}});
    define("snail", {{"shapeType", "polygon"}, {"body_type", "kinematic"}, {"polygon", "-20,-30,0,-22,20,-30,20,0"}});
    define("gremlin", {{"shapeType", "rectangle"}, {"body_type", "dynamic"}, {"width", "78"}, {"height", "55"},
                       {"density", "1"}, {"gravityScale", "1"}});
    define("trigger", {{"shapeType", "rectangle"}, {"body_type", "static"}, {"width", "40"}, {"height", "10"}});
    define("water_design", {{"gravity_multiplier", "0.1"}, {"water_damping", "4"}, {"water_angular_damping", "3"},
                            {"gfx_wave_speed", "40"}, {"gfx_wave_scale_y_min", "0.85"},
                            {"gfx_wave_scale_y_max", "1.15"}, {"gfx_wave_scale_time", "1.2"}});
}

// Taps each frog at its own position. The position is copied before the touch goes down, so the
// release lands on the same point even if the touch moves the frog. A missing list or an empty
// entry is skipped, and the count is read again on every pass in case a tap changes the list.
void tapFrogs(GameScene* scene)
{
    ZArray<BaseElement>* frogs = scene->getList(GameScene::FROGS);
    for (int32_t i = 0; frogs && i < frogs->count(); ++i) {
        BaseElement* frog = frogs->objectAtIndex(i);
        if (!frog)
            continue;
        NX::Touch tap;
        tap.id = 1;
        tap.x = frog->x;
        tap.y = frog->y;
        scene->onTouchDown(tap);
        scene->onTouchUp(tap);
    }
}

// Press and release both arrive before the next update, so the scene sees a touch that never moves
// and lasts no time.
void tap(GameScene* scene, float x, float y)
{
    NX::Touch touch;
    touch.id = 0;
    touch.x = x;
    touch.y = y;
    scene->onTouchDown(touch);
    scene->onTouchUp(touch);
}

// At some steps the HUD switches a power-up on and the player taps for it.
void usePowerUps(GameScene* scene, int step)
{
    struct Use {
        int step = 0;
        int32_t mode = 0;
        float x = 0.0f, y = 0.0f;
    };
    // Steps must stay below the 300 the entry point runs, or their row is never reached. The last
    // row switches the mode back to none, and its tap then goes to the scene without a pending
    // power-up.
    static const Use uses[] = {{100, GameScene::POWER_UP_BALLOONS, 320.0f, 300.0f},
                               {140, GameScene::POWER_UP_BOMB, 200.0f, 400.0f},
                               {180, GameScene::POWER_UP_TELEPORT, 400.0f, 300.0f},
                               {220, GameScene::POWER_UP_CANDY_RAIN, 320.0f, 480.0f},
                               {280, GameScene::POWER_UP_NONE, 320.0f, 480.0f}};
    for (const Use& use : uses) {
        if (use.step != step)
            continue;
        scene->setPowerUpMode(use.mode, true);
        // Set before the tap, which is the touch meant to use it up. At step 100 the mode is
        // balloons, the flag is true and the tap lands at 320, 300; at step 280 the flag is false.
        scene->powerUpTouchPending = use.mode != GameScene::POWER_UP_NONE;
        tap(scene, use.x, use.y);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (defineDesigns(), true);
    (void)ready;
    auto* document = new XMLDocument();
    document->init();
    if (document->parseData(ZData::createWithBytes(data, static_cast<int32_t>(size)))) {
        GameScene* scene = GameScene::create();
        // The result is not looked at, so a scene that refused its level is stepped and touched
        // too.
        scene->loadLevel(document->root);
        // 300 steps of 1/60 second are five seconds of play, enough to pass the last power-up row
        // at step 280.
        for (int i = 0; i < 300; ++i) {
            swipeAcrossAt(scene, i, 30);
            // every frog is tapped out early and in again later; the water's taps come with them
            if (i == 10 || i == 120)
                tapFrogs(scene);
            usePowerUps(scene, i);
            scene->update(1.0f / 60.0f);
        }
    }
    document->release();
    // Drained once, after the last step: the scene is not retained here, so a drain inside the
    // loop would need a retain around it.
    ZAutoreleasePool::drain();
    return 0;
}
