#include "game/menus/CloudController.h"
#include "game/online/CloudEvents.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/menus/MenuFixture.h"

#include <memory>
#include <string>

namespace {

bool notificationShowed()
{
    return Preferences::instance->getBooleanForKey(CloudAccessor::notificationShowedKey(), false);
}

// The cloud screen over a cloud file that another device filled: level 1-2 won there, not here.
class CloudScreenTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        const std::string file = (freshTestFolder() / "cloud-kvs.nxps").string();
        CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(file, "device-A"));
        ZDictionary* progress = ZDictionary::create();
        progress->setObjectForKey(ZNumber::numberWithLongLong(0x3),
                                  ZString::createWithStdString(Mok2ProgressCloudData::statusKey(0, 1)));
        CloudStorage::writeProgress(progress);
        CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(file, "device-B"));
        Mok2CloudAccessor::instance();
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
        restored.unsubscribe();
        CloudStorage::setStore(nullptr);
        MenuTest::TearDown();
    }

    CloudController* screen = nullptr;
    NX3::Subscription restored;
    int restoredEvents = 0;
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
    Preferences::instance->setBooleanForKey(true, CloudAccessor::notificationShowedKey(), false);
    screen->onButtonPressed(CloudController::TurnOff);
    EXPECT_FALSE(isCloudStorageOn());
    EXPECT_FALSE(notificationShowed());
    EXPECT_EQ(restoredEvents, 0);
    EXPECT_FALSE(isLevelCompleted(0, 1));
}
