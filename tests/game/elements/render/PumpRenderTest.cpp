#include "game/elements/Pump.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "tests/game/elements/render/GadgetArtRender.h"

namespace {

// the sample bundle's pump: leather bellows in folds under a brass nozzle
const Pixel kPumpLeather{170, 85, 51, 255};
const Pixel kPumpFold{119, 51, 34, 255};
const Pixel kPumpNozzle{204, 153, 51, 255};

class PumpRenderTest : public GadgetArtRenderTest {};

} // namespace

// A pump is its element file's figure: the nozzle stands where the pump blows, the bellows behind it, for any angle
// the level gives it.
TEST_F(PumpRenderTest, APumpsNozzleFacesWhereItBlows)
{
    loadArt({IMG_BINDING_TRIGGER_PUMP, FL_PUMP});
    struct PumpCase {
        const char* name;
        const char* angle;
        /// Where the nozzle points on screen, degrees clockwise from the right.
        float nozzle;
    };
    const PumpCase cases[] = {{"upright", "0", 270.0f}, {"turned right", "90", 0.0f}, {"upside down", "180", 90.0f}};
    for (const PumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadObjects(std::string(R"(<pump id="p" x="160" y="250" angle=")") + c.angle + "\"/>");
        auto* pump = first<Pump>(GameScene::PUMPS);
        const b2Vec2 blows = pump->getNozzle();
        EXPECT_NEAR(std::atan2(blows.y, blows.x) * 180.0f / b2_pi, c.nozzle > 180.0f ? c.nozzle - 360.0f : c.nozzle,
                    0.01f);
        render();
        EXPECT_PIXEL(around(pump, 40.0f, c.nozzle), kPumpNozzle, 3) << "the nozzle";
        EXPECT_PIXEL(around(pump, 4.0f, c.nozzle + 180.0f), kPumpFold, 3) << "a fold of the bellows";
        EXPECT_PIXEL(around(pump, 19.0f, c.nozzle + 180.0f), kPumpLeather, 3) << "the wide end of the bellows";
        EXPECT_PIXEL(around(pump, 40.0f, c.nozzle + 180.0f), readPixel(320, 300), 3) << "nothing behind it";
    }
}

// With the design's debug switch a tap marks the pump and the five rays' ends with red dots, in the nozzle's frame:
// upright with a reach of 2 m and a width of 1 m, the ends stand 400 and 200 px above it and 100 px to each side.
TEST_F(PumpRenderTest, TheDebugSwitchMarksTheRaysEnds)
{
    loadArt({IMG_BINDING_TRIGGER_PUMP, FL_PUMP});
    const Pixel red{255, 0, 0, 255};
    ZDictionary* design = LevelNeighbours::copyDesign("pump_design");
    ASSERT_NE(design, nullptr);
    design->retain();
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "plain");
        ZDictionary* changed = LevelNeighbours::copyDesign("pump_design");
        changed->setObjectForKey(ZString::createWithCString(debug ? "true" : "false"),
                                 ZString::createWithCString("debug"));
        LevelNeighbours::setDesign("pump_design", changed);
        loadObjects(R"(<pump id="p" x="160" y="250" angle="0"/>)");
        auto* pump = first<Pump>(GameScene::PUMPS);
        NX::Touch tap;
        tap.x = pump->x;
        tap.y = pump->y;
        ASSERT_TRUE(pump->onTouchDown(tap));
        render();
        const float ends[][2] = {{0.0f, -400.0f}, {-100.0f, -400.0f}, {-100.0f, -200.0f}, {100.0f, -400.0f},
                                 {100.0f, -200.0f}};
        for (const auto& end : ends) {
            const Pixel at = readPixel(static_cast<int32_t>(pump->x + end[0]), static_cast<int32_t>(pump->y + end[1]));
            EXPECT_EQ(samePixel(at, red, 3), debug) << end[0] << ", " << end[1] << ": " << at;
        }
    }
    LevelNeighbours::setDesign("pump_design", design);
    design->release();
}
