#include "game/elements/Pin.h"
#include "game/elements/PinBindings.h"
#include "game/scene/BodyDescription.h"
#include "tests/game/elements/render/GadgetArtRender.h"

#include <string>

namespace {

// the sample bundle's pin art: the bindings' and the holders' solid colours
const Pixel kBrass{204, 153, 51, 255};
const Pixel kBrassGroove{153, 102, 34, 255};
const Pixel kSteel{136, 153, 170, 255};
const Pixel kSlot{51, 51, 68, 255};
const Pixel kIron{85, 68, 51, 255};
const Pixel kRivet{221, 187, 68, 255};

// Two weightless planks meeting at (320, 500) px, where the pin goes.
const char* const kTwoPlanks = R"(
  <rectangle id="a" x="140" y="250" width="40" height="10" body_type="dynamic" density="1" gravityScale="0"/>
  <rectangle id="b" x="180" y="250" width="40" height="10" body_type="dynamic" density="1" gravityScale="0"/>)";

class PinsRenderTest : public GadgetArtRenderTest {
protected:
    void SetUp() override
    {
        GadgetArtRenderTest::SetUp();
        loadArt({IMG_BINDING_TRIGGER_PUMP, IMG_WOOD_PLANK});
    }

    Pin* loadPin(const std::string& objects)
    {
        loadObjects(objects);
        auto* pin = first<Pin>(GameScene::PINS);
        EXPECT_NE(pin->getJoint(), nullptr);
        return pin;
    }

    /// Turns a body about the pin by degrees, as a swing would.
    void turnAboutPin(const char* id, const Pin* pin, float degrees)
    {
        b2Body* b = static_cast<SingleBodyObject*>(scene->findObjectById(ZString::createWithCString(id)))->body;
        const b2Vec2 centre = (1.0f / kPixelsPerMetre) * b2Vec2(pin->x, pin->y);
        const b2Rot turn(degrees * b2_pi / 180.0f);
        b->SetTransform(centre + b2Mul(turn, b->GetPosition() - centre), b->GetAngle() + turn.GetAngle());
    }
};

} // namespace

// A free pin's slotted middle turns with the joint under its fixed brass ring.
TEST_F(PinsRenderTest, AFreePinsMiddleTurnsWithTheJoint)
{
    Pin* pin = loadPin(std::string(kTwoPlanks) + R"(<pin id="p" x="160" y="250"/>)");
    ASSERT_EQ(pin->getBindingKind(), Pin::ROTATING);
    EXPECT_NEAR(pin->x, 320.0f, 0.5f);
    EXPECT_NEAR(pin->y, 500.0f, 0.5f);
    render();
    EXPECT_PIXEL(around(pin, 17.0f, 0.0f), kBrass, 3) << "the ring";
    EXPECT_PIXEL(around(pin, 17.0f, 90.0f), kBrass, 3) << "the ring";
    EXPECT_PIXEL(around(pin, 7.0f, 180.0f), kSlot, 3) << "the slot across the middle";
    EXPECT_PIXEL(around(pin, 8.0f, 270.0f), kSteel, 3) << "the middle beside the slot";

    turnAboutPin("b", pin, 90.0f);
    step(1);
    render();
    EXPECT_PIXEL(around(pin, 17.0f, 0.0f), kBrass, 3) << "the ring stays";
    EXPECT_PIXEL(around(pin, 7.0f, 180.0f), kSteel, 3) << "the slot has turned away";
    EXPECT_PIXEL(around(pin, 7.0f, 270.0f), kSlot, 3) << "the slot stands upright";
}

// A locked pin's crossed nut turns with the locked pair, not with the world.
TEST_F(PinsRenderTest, ALockedPinsNutTurnsWithTheLockedBodies)
{
    Pin* pin = loadPin(std::string(kTwoPlanks) + R"(<pin id="p" x="160" y="250" fixed_rotation="true"/>)");
    ASSERT_EQ(pin->getBindingKind(), Pin::LOCKED);
    render();
    EXPECT_PIXEL(around(pin, 8.0f, 0.0f), kSlot, 3) << "an arm of the cross";
    EXPECT_PIXEL(around(pin, 10.0f, 45.0f), kSteel, 3) << "the nut between the arms";
    EXPECT_PIXEL(around(pin, 26.0f, 270.0f), readPixel(320, 300), 3) << "nothing of it past the nut";

    turnAboutPin("a", pin, 45.0f);
    turnAboutPin("b", pin, 45.0f);
    step(1);
    render();
    EXPECT_PIXEL(around(pin, 8.0f, 0.0f), kSteel, 3) << "the arm has turned away";
    EXPECT_PIXEL(around(pin, 10.0f, 45.0f), kSlot, 3) << "the arm turned with the pair";
}

// A motorised pin's gear turns while its joint does: the spokes follow the gear's rotation, the groove and the
// hub stay where they are.
TEST_F(PinsRenderTest, AMotorisedPinsGearTurnsUnderItsHub)
{
    Pin* pin = loadPin(std::string(kTwoPlanks) + R"(<pin id="p" x="160" y="250" enable_motor="true" motor_speed="2"
                                                         max_force="100"/>)");
    ASSERT_EQ(pin->getBindingKind(), Pin::MOTORIZED);
    auto* binding = static_cast<BindingMotorized*>(pin->getBinding());
    // till the gear is well past a spoke's width
    for (int32_t i = 0; i < 600 && binding->getGearRotation() < 40.0f; ++i)
        step(1);
    const float turned = binding->getGearRotation();
    ASSERT_GE(turned, 40.0f);
    render();
    EXPECT_PIXEL(around(pin, 5.5f, 0.0f), kSteel, 3) << "the hub";
    EXPECT_PIXEL(around(pin, 0.0f, 0.0f), kSlot, 3) << "the hub's bolt";
    EXPECT_PIXEL(around(pin, 13.5f, 200.0f), kBrassGroove, 3) << "the groove";
    EXPECT_PIXEL(around(pin, 17.0f, 100.0f), kBrass, 3) << "the gear inside its teeth";
    for (const float spoke : {0.0f, 120.0f, 240.0f}) {
        SCOPED_TRACE(spoke);
        EXPECT_PIXEL(around(pin, 10.0f, spoke + turned), kBrassGroove, 3) << "a spoke where the gear has turned it";
        EXPECT_PIXEL(around(pin, 10.0f, spoke + turned + 60.0f), kBrass, 3) << "between two spokes";
    }
}

// A locked pin to the world shows no binding: an iron strap under the plank, showing past its edges, and a riveted
// cap over it, turned and scaled as the level says.
TEST_F(PinsRenderTest, AWorldPinHoldsItsPlankWithAStrapAndACap)
{
    struct HolderCase {
        const char* name;
        /// The strap lies under the plank, so the plank runs across it.
        const char* plank;
        const char* attributes;
        float strapDegrees;
        float scale;
    };
    const char* const lying = R"(width="60" height="10")";
    const HolderCase cases[] = {
        {"upright", lying, "", 90.0f, 1.0f},
        {"turned a quarter over a standing plank", R"(width="10" height="60")",
         R"(use_explicit_angle="true" explicit_angle="90")", 0.0f, 1.0f},
        {"half as large again", lying, R"(use_explicit_scale="true" explicit_scale="1.5")", 90.0f, 1.5f},
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pin* pin = loadPin(R"(<rectangle id="a" x="160" y="250" )" + std::string(c.plank) +
                           R"( body_type="dynamic" density="1" gravityScale="0"/>
                              <pin id="p" x="160" y="250" pin_to_world="true" fixed_rotation="true" )" +
                           std::string(c.attributes) + "/>");
        ASSERT_EQ(pin->getBindingKind(), Pin::LOCKED_TO_WORLD);
        EXPECT_EQ(pin->getBinding(), nullptr);
        render();
            const float reach = 20.0f * c.scale;
        EXPECT_PIXEL(around(pin, 0.0f, 0.0f), kRivet, 3) << "the rivet";
        EXPECT_PIXEL(around(pin, 8.0f * c.scale, 45.0f), kIron, 3) << "the cap";
        EXPECT_PIXEL(around(pin, reach, c.strapDegrees), kIron, 3) << "the strap";
        EXPECT_PIXEL(around(pin, reach, c.strapDegrees + 180.0f), kIron, 3) << "the strap";
        EXPECT_FALSE(samePixel(around(pin, reach, c.strapDegrees + 90.0f), kIron, 3)) << "beside the strap";
    }
}
