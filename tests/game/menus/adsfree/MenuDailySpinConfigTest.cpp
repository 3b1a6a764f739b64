/*
 * Checks how a server configuration kept on disk makes the menu show one daily spin. SetUp writes
 * the configuration file and lets a client load it. The test then registers the sections with that
 * client, which hands the loaded data to the shared wheel configuration, and the menu takes the
 * spin from there. A second test pins which sections are registered, and in what order. The wheel
 * configuration and the services are singletons, so TearDown has to put them back.
 */
#include "game/menus/MenuController.h"
#include "game/features/dailyrewards/DailySpin.h"
#include "game/features/dailyrewards/Module.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/RemoteStoreConfig.h"
#include "game/online/OnlineStartup.h"
#include "game/online/ServerConfigManager.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A wheel the server passed the gift period for, as the configuration client keeps it between launches.
const char* const kCachedWheel = R"(<response>
  <gift_period passed="true" time_ticket="week 7" period_size="86400"/>
  <parameters><daily_spin>
    <balloons><var_elem_count>3,0,5</var_elem_count><var_probab>1,1,1</var_probab><var_weight>1,1,1</var_weight></balloons>
    <hints><var_elem_count>2</var_elem_count><var_probab>-1</var_probab><var_weight>1</var_weight></hints>
  </daily_spin>
</parameters></response>)";

// The ads-free edition registers the wheel's section at start-up: the cached configuration alone makes a spin due.
class MenuDailySpinConfigTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MenuController::menuResourceGroups().clear();
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        mok2::dailyrewards::registerModule(NX3::Services::instance());
        const std::filesystem::path caches = ZNative::getCachesDirectoryString();
        std::filesystem::create_directories(caches);
        // The client is given no path, so the file must lie where it looks by itself.
        cachedFile = caches / "servconfig.xml";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the client reads it.
        std::ofstream(cachedFile, std::ios::binary) << kCachedWheel;
        client = (new ServerConfigManager())->init();
        client->loadCachedConfig();
    }

    void TearDown() override
    {
        // The wheel outlives the client, so the tie between them is cut while the client still
        // exists.
        client->removeDelegate(DailySpinConfig::instance());
        client->release();
        // An answer without a wheel clears what the cached one left in the singleton; the first
        // test asserts that nothing is due before it registers.
        DailySpinConfig::instance()->parse(document("<response/>"));
        std::filesystem::remove(cachedFile);
        NX3::Services::instance()->set<DailyRewardScreens>(nullptr);
        MenuController::menuResourceGroups().clear();
        MenuTest::TearDown();
    }

    static XMLNode* document(const char* text)
    {
        // The document is autoreleased and owns its nodes, so the returned root is for use at once
        // and not for keeping.
        auto* parsed = new XMLDocument();
        parsed->init();
        parsed->autorelease();
        parsed->parseData(ZData::createWithBytes(text, static_cast<int32_t>(strlen(text))));
        return parsed->root;
    }

    std::filesystem::path cachedFile;
    ServerConfigManager* client = nullptr;
};

} // namespace

TEST_F(MenuDailySpinConfigTest, TheCachedConfigurationMakesASpinDueAndTheMenuShowsIt)
{
    DailySpinConfig* wheel = DailySpinConfig::instance();
    // The client has already loaded the file here, so loading alone passes nothing on: registering
    // does.
    ASSERT_FALSE(wheel->due);
    OnlineStartup::registerSections(client);
    ASSERT_TRUE(client->hasDelegate(wheel));
    EXPECT_TRUE(wheel->due);
    // The balloons 3,0,5 give 3 and 5, and the hints with chance -1 give nothing, which leaves two
    // sectors.
    ASSERT_EQ(wheel->sectors.size(), 2u) << "the empty prize and the negative chance are skipped";
    EXPECT_EQ(wheel->sectors[0].count, 3);
    EXPECT_EQ(wheel->sectors[1].count, 5);

    MenuController* menu = MenuController::create();
    menu->initWithParent(nullptr);
    root->addChild(menu);
    ASSERT_TRUE(menu->tryShowDailyGift());
    int32_t spins = 0;
    for (int32_t i = 0; i < menu->childrenCount(); ++i)
        spins += dynamic_cast<DailySpin*>(menu->getChild(i)) ? 1 : 0;
    EXPECT_EQ(spins, 1);
    EXPECT_FALSE(wheel->due) << "the spin is taken once";
}

// The edition reads only the store's, the wheel's and the hard levels' sections, even when the owners of the others
// are there.
TEST_F(MenuDailySpinConfigTest, TheEditionReadsOnlyTheStoreTheWheelAndTheHardLevels)
{
    // The sections are compared by address only, so an empty parse is enough.
    struct Named : ServerConfigManagerDelegate {
        void parse(XMLNode*) override {}
    };
    Named achievements, missions, developerMenu;
    const std::vector<ServerConfigManagerDelegate*> sections =
        OnlineStartup::sectionsInOrder({&achievements, &missions, &developerMenu});
    EXPECT_EQ(sections, (std::vector<ServerConfigManagerDelegate*>{
                            RemoteStoreConfig::instance(), DailySpinConfig::instance(), HardLevelsConfig::instance()}));
}
