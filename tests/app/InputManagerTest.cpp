#include "nxkit/app/InputManager.h"

#include "nxkit/app/ApplicationFacade.h"
#include "tests/app/TestApplication.h"

// Design 640 x 960 on a 1242 x 2208 drawable: one scale of 1.940625 and the
// design area about 88.89 units below the top.
class InputManagerTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        NX::setApplicationFacade(std::make_shared<NX::DefaultApplicationFacade>());
        app->init(1242.0f, 2208.0f);
        trace.clear();
    }
    void TearDown() override
    {
        NX::setApplicationFacade(nullptr);
        ApplicationFixture::TearDown();
    }
    NX::ApplicationFacade& facade() { return *NX::getApplicationFacade(); }
};

TEST_F(InputManagerTest, TouchArrivesInDesignUnits)
{
    facade().touchesBegan({0, 621.0f, 1104.0f});
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0], touchText("down", {0, 320.0f, 480.0f}));
}

TEST_F(InputManagerTest, OnlyTheFirstFingerReachesARootWithoutTheEveryIdFlag)
{
    struct Case {
        const char* name;
        int32_t id;
        bool allTouches;
        bool reaches;
    };
    const Case kCases[] = {
        {"first finger, no flag", 0, false, true},
        {"second finger, no flag", 1, false, false},
        {"second finger, flag", 1, true, true},
        {"first finger, flag", 0, true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        app->getRootController()->setFlag(BaseElement::FLAG_ALL_TOUCHES, c.allTouches);
        facade().touchesBegan({c.id, 621.0f, 1104.0f});
        EXPECT_EQ(trace.size(), c.reaches ? 1u : 0u);
    }
}

TEST_F(InputManagerTest, ConversionKeepsTheIdAndTheForce)
{
    const NX::Touch t = NX::InputManager::toRootCoordinates(app->getRootController(), {0, 621.0f, 1104.0f, 0.25f});
    EXPECT_EQ(t.id, 0);
    EXPECT_NEAR(t.x, 320.0f, 1e-3f);
    EXPECT_NEAR(t.y, 480.0f, 1e-3f);
    EXPECT_EQ(t.force, 0.25f);
    EXPECT_EQ((NX::Touch{3, 1.0f, 2.0f}).force, 1.0f) << "a touch made without a force has force 1";
    EXPECT_NE((NX::Touch{3, 1.0f, 2.0f, 0.5f}), (NX::Touch{3, 1.0f, 2.0f})) << "every field counts";
}

TEST_F(InputManagerTest, RootlessConversionGivesNoTouch)
{
    const NX::Touch t = NX::InputManager::toRootCoordinates(nullptr, {0, 1.0f, 1.0f});
    EXPECT_EQ(t.id, -1);
}

TEST_F(InputManagerTest, TouchesDuringARebuildAreDroppedAndTheGestureForgotten)
{
    NX::TouchIdTable& ids = NX::DesktopInputManager::instance().touchIds;
    ids.began(7);
    app->onContextLost();
    facade().touchesBegan({0, 621.0f, 1104.0f});
    facade().touchesMoved({0, 621.0f, 1104.0f});
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(ids.empty()) << "a move during the rebuild cancels every touch";
    EXPECT_TRUE(facade().sendBackKey()) << "keys are answered handled without reaching the root";
    EXPECT_TRUE(trace.empty());
}

TEST_F(InputManagerTest, BackKeyReachesTheRootAsKeyZero)
{
    EXPECT_TRUE(facade().sendBackKey());
    EXPECT_FALSE(facade().keyDown(42)) << "desktop keys map to nothing";
    EXPECT_EQ(trace, Trace{"key 0"});
}

TEST_F(InputManagerTest, AccelerationIsStoredAsGiven)
{
    facade().accelerate(0.1f, -0.5f, 0.9f);
    const NX::InputManager& input = NX::DesktopInputManager::instance();
    EXPECT_EQ(input.accelerationX, 0.1f);
    EXPECT_EQ(input.accelerationY, -0.5f);
    EXPECT_EQ(input.accelerationZ, 0.9f);
}

TEST(TouchIdTable, NumbersFingersStablyAndRestartsWhenAllLift)
{
    NX::TouchIdTable ids;
    EXPECT_EQ(ids.began(100), 0);
    EXPECT_EQ(ids.began(200), 1);
    EXPECT_EQ(ids.began(100), 0) << "a known finger keeps its id";
    EXPECT_EQ(ids.ended(100), 0);
    EXPECT_EQ(ids.began(300), 2) << "no reuse while a finger is down";
    EXPECT_EQ(ids.find(999), -1);
    EXPECT_EQ(ids.ended(999), -1);
    ids.ended(200);
    ids.ended(300);
    EXPECT_EQ(ids.began(400), 0);
    ids.cancelAll();
    EXPECT_EQ(ids.find(400), -1);
    EXPECT_EQ(ids.began(500), 0);
}
