/*
 * Presses the cloud screen's on and off buttons over progress saved by another device, and checks
 * the setting, the stored notification flag, the local level state and the ProgressRestored
 * events. The fixture fills the cloud and subscribes before it creates the screen, so no event
 * from the screen is missed. The handler notes whether the level was won at the moment of the
 * event, which shows the order of event and merge.
 */
#include "game/menus/CloudController.h"
#include "game/online/CloudEvents.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/game/menus/CloudFixture.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

bool notificationShowed()
{
    return Preferences::instance->getBooleanForKey(CloudAccessor::notificationShowedKey(), false);
}

// The cloud screen over a cloud file that another device filled.
class CloudScreenTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        useCloudFilledElsewhere();
        restored = NX3::getEventBus()->subscribeVoid<mok2::cloud::events::ProgressRestored>(
            [this](const mok2::cloud::events::ProgressRestored&) {
                ++restoredEvents;
                wonWhenTold = isLevelCompleted(0, 1);
            });
        screen = CloudController::create();
        screen->initWithParent(nullptr);
        root->addChild(screen);
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is.
        restored.unsubscribe();
        CloudStorage::setStore(nullptr);
        MenuTest::TearDown();
    }

    CloudController* screen = nullptr;
    NX3::Subscription restored;
    int restoredEvents = 0;
    // Starts true, so a false reading shows that the handler ran, and ran before the merge.
    bool wonWhenTold = true;
};

} // namespace

TEST_F(CloudScreenTest, TurningOnTellsFirstThenMergesTheOtherDevicesProgress)
{
    setCloudStorageOn(false);
    ASSERT_FALSE(isLevelCompleted(0, 1));
    screen->onButtonPressed(CloudController::TurnOn);
    EXPECT_EQ(restoredEvents, 1);
    EXPECT_FALSE(wonWhenTold) << "the event comes before the merge";
    EXPECT_TRUE(isLevelCompleted(0, 1)) << "the other device's win, merged and applied";
    EXPECT_TRUE(isCloudStorageOn());
    EXPECT_TRUE(notificationShowed());
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown()) << "the busy overlay came and went";
    // on again: merged and told again
    screen->onButtonPressed(CloudController::TurnOn);
    EXPECT_EQ(restoredEvents, 2);
}

TEST_F(CloudScreenTest, TurningOffLetsTheMenusPromptShowAgain)
{
    setCloudStorageOn(true);
    // Set beforehand, so the check below shows that turning off clears it.
    Preferences::instance->setBooleanForKey(true, CloudAccessor::notificationShowedKey(), false);
    screen->onButtonPressed(CloudController::TurnOff);
    EXPECT_FALSE(isCloudStorageOn());
    EXPECT_FALSE(notificationShowed());
    EXPECT_EQ(restoredEvents, 0);
    // Turning off must not bring in the win waiting in the cloud.
    EXPECT_FALSE(isLevelCompleted(0, 1));
}
