/*
 * Checks where the ad services come in the start-up sequence and what the mediation client is
 * started with. Initialization leaves the names of its steps in a process-wide trail, and the
 * tests compare places in it. The build table and the mediation client are process-wide too, so
 * the fixture resets or restores them around each test. The key has to be in the build table
 * before the framework services are initialized.
 */
#include "game/shell/BuildTable.h"
#include "game/shell/EarlyServices.h"
#include "game/app/ProductServices.h"
#include "nxad/AdSettings.h"
#include "nxad/NxAdContext.h"
#include "nxad/SupersonicInitializer.h"
#include "nxkit/core/IScheduler.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/MediationClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class AdRegistrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // the mediation SDK is started once a process: an earlier test's start is not this one's
        nxad::SupersonicInitializer::reset();
        MediationClient::instance().reset();
        NX2::initEarlyServices(services);
        // Cleared after the early services, so the trail holds only the steps of the
        // initialization under test.
        mok2::registrationTrail().clear();
    }

    void TearDown() override
    {
        // The table outlives the test, so the key that was there when the fixture was built is put
        // back.
        buildTable[BT_MEDIATION_APP_KEY] = savedKey;
        services->releaseAll();
        ZAutoreleasePool::drain();
    }

    size_t stepPlace(const std::string& name) const
    {
        const std::vector<std::string>& trail = mok2::registrationTrail();
        // A step that never ran gets the trail's size as its place, one past the last real step.
        return static_cast<size_t>(std::find(trail.begin(), trail.end(), name) - trail.begin());
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    const char* savedKey = buildTable[BT_MEDIATION_APP_KEY];
};

} // namespace

TEST_F(AdRegistrationTest, AdSettingsComeRightAfterThePreferencesAndTheMediationAfterTheScheduler)
{
    NX2::initFrameworkServices(services);
    EXPECT_EQ(stepPlace("NX2::initPreferences") + 1, stepPlace("nxad::initAdSettings"));
    EXPECT_EQ(stepPlace("nxad::initAdSettings") + 1, stepPlace("NX3::initScheduler"));
    // the banner configuration and cache come between them
    EXPECT_EQ(stepPlace("NX3::initScheduler") + 3, stepPlace("nxad::SupersonicInitializer::initialize"));
    EXPECT_LT(stepPlace("nxad::SupersonicInitializer::initialize"), stepPlace("NX3::initSessionWatcher"));
    // A missing session watcher would get the trail's size and still pass the comparison above, so
    // this line makes sure that the step really ran.
    EXPECT_LT(stepPlace("NX3::initSessionWatcher"), mok2::registrationTrail().size());

    const std::shared_ptr<nxad::AdSettings> settings = services->get<nxad::AdSettings>();
    ASSERT_NE(settings, nullptr);
    settings->setChildDirected(true);
    // The flag is set on the registered object and read through the context, which agrees only if
    // both use the same settings.
    EXPECT_TRUE(nxad::NxAdContext::instance().isChildDirected()) << "the ad context reads the registered settings";
}

// The client starts once per process: the empty key is tried first, then a live one.
TEST_F(AdRegistrationTest, TheMediationStartsOnlyWithAKeyFromTheBuildTable)
{
    buildTable[BT_MEDIATION_APP_KEY] = "";
    NX2::initFrameworkServices(services);
    EXPECT_EQ(services->get<nxad::AdSettings>()->mediationAppKey(), "");
    EXPECT_FALSE(nxad::SupersonicInitializer::isSdkInitialized());
    EXPECT_TRUE(MediationClient::instance().record().consentSet) << "the consent is set even without a key";

    // The first attempt left the SDK unstarted, so the same process can try again: the services
    // are released and the early ones registered anew before the key is changed.
    services->releaseAll();
    NX2::initEarlyServices(services);
    buildTable[BT_MEDIATION_APP_KEY] = "0a1b2c3d";
    NX2::initFrameworkServices(services);
    EXPECT_TRUE(nxad::SupersonicInitializer::isSdkInitialized());
    EXPECT_EQ(MediationClient::instance().record().appKey, "0a1b2c3d");
    EXPECT_FALSE(MediationClient::instance().record().userId.empty());
}
