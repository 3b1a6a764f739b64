#include "game/devtools/upper/DebugMenuSections.h"

#include "game/devtools/Menu.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/devtools/MenuStage.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

/// A root view that records the keys it is handed.
class KeyRecordingView : public View {
public:
    bool onKeyDown(int32_t key) override
    {
        keys.push_back(key);
        return true;
    }
    std::vector<int32_t> keys;
};

class DebugMenuSectionsTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        services->set<mok::debugmenu::Menu>(menu);
        saved = {buildTable[BT_CRASH_REPORT_LIVE_ID], buildTable[BT_CRASH_REPORT_BETA_ID]};
        root->init();
        WidgetHooks::rootView = [this] { return root.get(); };
    }
    void TearDown() override
    {
        WidgetHooks::rootView = nullptr;
        buildTable[BT_CRASH_REPORT_LIVE_ID] = saved[0];
        buildTable[BT_CRASH_REPORT_BETA_ID] = saved[1];
        services->set<mok::debugmenu::Menu>(nullptr);
        MenuScreenTest::TearDown();
    }

    std::shared_ptr<mok::debugmenu::Section> page(const std::string& title) const
    {
        auto section = menu->getRoot()->findSection(title);
        EXPECT_NE(section, nullptr) << title;
        return section;
    }
    static Lines titlesOf(const mok::debugmenu::Section& section)
    {
        Lines titles;
        for (const auto& sub : section.getSections())
            titles.push_back(sub->getTitle());
        return titles;
    }
    static Lines buttonsOf(const mok::debugmenu::Section& section)
    {
        Lines titles;
        for (const auto& button : section.getButtons())
            titles.push_back(button.title);
        return titles;
    }

    std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    std::shared_ptr<mok::debugmenu::Menu> menu =
        std::make_shared<mok::debugmenu::Menu>(std::make_unique<StageMenuDelegate>());
    utility::shared<KeyRecordingView> root{new KeyRecordingView()};
    std::vector<const char*> saved;
};

} // namespace

TEST_F(DebugMenuSectionsTest, WithoutAMenuNothingIsAddedAndTheRootListsAdsHockeyAppDevice)
{
    services->set<mok::debugmenu::Menu>(nullptr);
    mok2::addDebugMenuSections(services);
    EXPECT_TRUE(menu->getRoot()->getSections().empty());

    services->set<mok::debugmenu::Menu>(menu);
    mok2::addDebugMenuSections(services);
    EXPECT_EQ(titlesOf(*menu->getRoot()), (Lines{"Ads", "HockeyApp", "Device"}));
    EXPECT_EQ(titlesOf(*page("Ads")), Lines{"Cross-promo Limits"});
}

TEST_F(DebugMenuSectionsTest, AdsListsTheFourSystemsNotReadyWithTheirShowButtons)
{
    mok2::addDebugMenuSections(services);
    const auto ads = page("Ads");
    EXPECT_EQ(ads->readStatusLabels(),
        (Lines{"video: -----", "static: -----", "CP between levels: -----", "CP afterload: -----"}));
    EXPECT_EQ(buttonsOf(*ads), (Lines{"Show 'video'", "Show 'static'", "Show 'CP between levels'",
                                   "Show 'CP afterload'"}));
}

TEST_F(DebugMenuSectionsTest, HockeyAppIsEnabledOnlyWithBothIdentifiers)
{
    mok2::addDebugMenuSections(services);
    const auto hockeyApp = page("HockeyApp");
    struct Case {
        const char* name;
        const char* live;
        const char* beta;
        const char* line;
    };
    const Case cases[] = {
        {"both", "live-id", "beta-id", "enabled: true"},
        {"no debug identifier", "live-id", "", "enabled: false"},
        {"no application identifier", nullptr, "beta-id", "enabled: false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildTable[BT_CRASH_REPORT_LIVE_ID] = c.live;
        buildTable[BT_CRASH_REPORT_BETA_ID] = c.beta;
        EXPECT_EQ(hockeyApp->readStatusLabels(), Lines{c.line}) << "read at every refresh";
    }
    EXPECT_EQ(buttonsOf(*hockeyApp), Lines{"Crash Application"});
}

TEST_F(DebugMenuSectionsTest, DeviceButtonsHandTheMenuAndBackKeysToTheRootView)
{
    mok2::addDebugMenuSections(services);
    const auto device = page("Device");
    device->findButton("Press `Menu` Button")->action();
    device->findButton("Press `Back` Button")->action();
    EXPECT_EQ(root->keys, (std::vector<int32_t>{1, 0}));
}

TEST(DebugMenuSectionsDeathTest, CrashApplicationEndsTheProcessAbnormally)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(mok2::crashApplication(), "");
}
