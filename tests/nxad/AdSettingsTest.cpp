/*
 * Checks that the ad context answers from the service locator it is pointed at, and that the
 * advertising identifier follows the tracking switch. The fixture builds a locator with an event
 * bus and settings; tests change the settings and read the result back through the NxAdContext
 * singleton. When the locator or a service is gone, the context must give empty answers and log
 * why. One test also asks from a second thread while the test thread serves the task queue.
 */
#include "nxad/AdDevice.h"
#include "nxad/AdSettings.h"
#include "nxad/NxAdContext.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/ios/DeviceUUID.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using nxad::AdSettings;
using nxad::NxAdContext;

namespace {

// A locator of its own with a bus, registered settings and the context pointed at it.
struct AdServicesFixture {
    AdServicesFixture()
    {
        NX3::registerEventBus(services);
        nxad::registerAdSettings(services);
        // The bus must be registered by now, since the result of get is dereferenced at once. The
        // callback holds this, so the fixture must not be copied or moved.
        changes = services->get<NX3::EventBus>()->subscribeVoid<nxad::ChildDirectedTreatmentChanged>(
            [this](const nxad::ChildDirectedTreatmentChanged& e) { posted.push_back(e.childDirected); });
    }
    AdSettings& settings() { return *services->get<AdSettings>(); }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::vector<bool> posted;
    // Declared after posted and services, so it is destroyed before both the vector its callback
    // fills and the locator.
    NX3::Subscription changes;
    RecordingLogObserver log;
};

TEST(AdSettings, ChildDirectedChangePostsOnce)
{
    AdServicesFixture f;
    f.settings().setChildDirected(true);
    f.settings().setChildDirected(true);
    f.settings().setChildDirected(false);
    // The second true equals the stored value and posts nothing, so three calls give two events.
    EXPECT_EQ(f.posted, (std::vector<bool> {true, false}));
    EXPECT_FALSE(NxAdContext::instance().isChildDirected());
    f.settings().setChildDirected(true);
    EXPECT_TRUE(NxAdContext::instance().isChildDirected());
}

TEST(AdSettings, WithoutLocatorKeepsTheValueAndLogs)
{
    RecordingLogObserver log;
    AdSettings settings(nullptr);
    settings.setChildDirected(true);
    EXPECT_TRUE(settings.isChildDirected());
    EXPECT_TRUE(log.contains("Service locator is unspecified."));
}

TEST(AdSettings, TargetingComesFromTheProvider)
{
    AdServicesFixture f;
    EXPECT_TRUE(f.settings().targeting().empty());
    EXPECT_TRUE(NxAdContext::instance().customTargeting().empty());
    f.settings().setTargetingProvider([] { return nxad::Targeting {{"COPPA", "1"}}; });
    EXPECT_EQ(NxAdContext::instance().customTargeting(), (nxad::Targeting {{"COPPA", "1"}}));
}

TEST(NxAdContext, AnswersFromTheLocator)
{
    AdServicesFixture f;
    EXPECT_EQ(NxAdContext::instance().viewController(), nullptr);
    EXPECT_TRUE(f.log.contains("IosStuff is absent in service locator."));

    auto stuff = std::make_shared<NX3::IosStuff>();
    auto root = std::make_shared<int>(7);
    stuff->setRootViewController(root);
    f.services->set(stuff);
    EXPECT_EQ(NxAdContext::instance().viewController(), root);

    // A null service counts as absent. The two log texts below differ in one word: "is" for the
    // child flag, "are" for the targeting.
    f.services->set<AdSettings>(nullptr);
    EXPECT_FALSE(NxAdContext::instance().isChildDirected());
    EXPECT_TRUE(f.log.contains("AdSettings is absent in service locator."));
    EXPECT_TRUE(NxAdContext::instance().customTargeting().empty());
    EXPECT_TRUE(f.log.contains("AdSettings are absent in service locator."));
}

TEST(NxAdContext, ExpiredLocatorGivesEmptyAnswers)
{
    {
        // The fixture dies at the closing brace with the flag still true; a context that cached
        // its answer would return true below.
        AdServicesFixture f;
        f.settings().setChildDirected(true);
    }
    RecordingLogObserver log;
    EXPECT_FALSE(NxAdContext::instance().isChildDirected());
    EXPECT_EQ(NxAdContext::instance().viewController(), nullptr);
    EXPECT_TRUE(NxAdContext::instance().customTargeting().empty());
    // One message for each of the three questions above.
    EXPECT_EQ(log.messages.size(), 3u);
    EXPECT_TRUE(log.contains("Service locator is expired or hasn't been set yet."));
}

TEST(NxAdContext, CustomTargetingOffTheMainThreadIsBuiltOnIt)
{
    AdServicesFixture f;
    auto threads = std::make_shared<NX3::ThreadManager>(1);
    f.services->set<NX3::IThreadManager>(threads);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id builtOn;
    f.settings().setTargetingProvider([&builtOn] {
        builtOn = std::this_thread::get_id();
        return nxad::Targeting {{"COPPA", "0"}};
    });

    nxad::Targeting fromWorker;
    std::thread worker([&fromWorker] { fromWorker = NxAdContext::instance().customTargeting(); });
    // serve the worker's main-thread task
    while (!threads->runOneTask(true)) {
    }
    // Joining before the loop would hang, as the worker waits for targeting that is built on this
    // thread. After the join fromWorker can be read without a race.
    worker.join();
    EXPECT_EQ(fromWorker, (nxad::Targeting {{"COPPA", "0"}}));
    EXPECT_EQ(builtOn, mainThread);
}

TEST(AdDevice, IdentifiersFollowTheTrackingSwitch)
{
    EXPECT_FALSE(nxad::isAdvertisingTrackingEnabled());
    EXPECT_TRUE(nxad::advertisingIdentifier().empty());

    const std::string vendor = nxad::vendorIdentifier();
    EXPECT_TRUE(DeviceUUID::isUUIDText(vendor));
    EXPECT_EQ(nxad::vendorIdentifier(), vendor);
    struct stat info {};
    ASSERT_EQ(stat((NX3::applicationDataFolder() + "/vendor-id").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    nxad::setAdvertisingTrackingEnabled(true);
    // Read while the switch is on and checked after it is off again, so the last line shows that
    // the identifier is hidden once more.
    const std::string advertising = nxad::advertisingIdentifier();
    nxad::setAdvertisingTrackingEnabled(false);
    EXPECT_TRUE(DeviceUUID::isUUIDText(advertising));
    EXPECT_NE(advertising, vendor);
    EXPECT_TRUE(nxad::advertisingIdentifier().empty());
}

TEST(AdDevice, BannerSizeFollowsTheDeviceKind)
{
    const nxad::BannerSize size = nxad::bannerSize();
    EXPECT_EQ(size.width, nxad::isTablet() ? 728 : 320);
    EXPECT_EQ(size.height, nxad::isTablet() ? 90 : 50);
}

} // namespace
