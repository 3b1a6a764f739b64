#include "nxkit/core/PreferencesModule.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "tests/core/StoreTestFolder.h"

#include <gtest/gtest.h>

using NX3::IKeyValueStorage;
using NX3::PropertyStore;

namespace {

class PreferencesModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PropertyStore::setStandard(std::make_shared<PropertyStore>(path));
        NX3::registerEventBus(services);
        NX3::PreferencesModule::init(services);
        bus = services->get<NX3::EventBus>();
        storage = services->get<IKeyValueStorage>();
    }
    void TearDown() override
    {
        services->releaseAll();
        PropertyStore::setStandard(nullptr);
    }

    // what the next launch reads under the key
    int64_t nextLaunchReads(const std::string& key)
    {
        PropertyStore::setStandard(std::make_shared<PropertyStore>(path));
        return NX3::IosPreferences().getInt64(key, -1);
    }

    std::string path = (freshTestFolder() / "userdefaults.nxps").string();
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::EventBus> bus;
    std::shared_ptr<IKeyValueStorage> storage;
};

TEST_F(PreferencesModuleTest, RegistersTheStorageAndSavesItAtEverySuspend)
{
    ASSERT_NE(nullptr, storage);
    storage->setInt64("a", 1);
    EXPECT_EQ(-1, nextLaunchReads("a"));
    bus->post(NX3::Events::ApplicationWillSuspend{});
    EXPECT_EQ(1, nextLaunchReads("a"));
    storage->setInt64("a", 2);
    bus->post(NX3::Events::ApplicationWillSuspend{});
    EXPECT_EQ(2, nextLaunchReads("a"));
}

TEST_F(PreferencesModuleTest, SuspendAfterTheServicesAreReleasedDoesNothing)
{
    storage->setInt64("a", 1);
    services->releaseAll();
    EXPECT_FALSE(bus->post(NX3::Events::ApplicationWillSuspend{}));
    EXPECT_EQ(-1, nextLaunchReads("a"));
}

} // namespace
