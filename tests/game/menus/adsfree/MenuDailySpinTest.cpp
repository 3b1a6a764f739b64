/*
 * Drives the menu's daily reward check through the shared due flag and counts the spins that stand
 * among the menu's children. A spin that opens uses up the flag, while a refused one leaves it
 * set. One update of the root is enough to remove an open spin, and the tests rely on that to get
 * back to an empty menu. Flags and services are shared by the whole process, so both SetUp and
 * TearDown reset them.
 */
#include "game/features/dailyrewards/DailySpin.h"
#include "game/features/dailyrewards/DailySpinFtpController.h"
#include "game/features/dailyrewards/Module.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxkit/core/Services.h"
#include "game/menus/MenuController.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Preferences.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

// The ads-free menu's daily-reward check: the butterflies instead of the daily gift.
class MenuDailySpinTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MenuController::menuResourceGroups().clear();
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        DailySpinConfig::instance()->due = false;
        DailySpinFtpConfig::instance()->setEnabled(false);
        mok2::dailyrewards::registerModule(NX3::Services::instance());
        menu = MenuController::create();
        menu->initWithParent(nullptr);
        root->addChild(menu);
    }

    void TearDown() override
    {
        DailySpinConfig::instance()->due = false;
        DailySpinFtpConfig::instance()->setEnabled(false);
        NX3::Services::instance()->set<DailyRewardScreens>(nullptr);
        MenuController::menuResourceGroups().clear();
        MenuTest::TearDown();
    }

    int32_t dailySpinsUp() const
    {
        int32_t count = 0;
        // A closed spin can still be a child until it is taken out, so those marked for removal
        // are not counted.
        for (int32_t i = 0; i < menu->childrenCount(); ++i)
            if (auto* spin = dynamic_cast<DailySpin*>(menu->getChild(i)); spin && !spin->markedForRemoval)
                ++count;
        return count;
    }

    MenuController* menu = nullptr;
};

} // namespace

TEST_F(MenuDailySpinTest, ADueSpinOpensOverTheMenuInsteadOfTheGift)
{
    ASSERT_TRUE(isAdsFreeBuild());
    struct Row {
        const char* name;
        bool due;
        bool firstLaunch;
        bool opens;
    };
    // The third row differs from the first only in the first launch flag, so that flag alone holds
    // the spin back.
    const Row rows[] = {
        {"due after the first launch: the butterflies come", true, false, true},
        {"not due: nothing", false, false, false},
        {"due on the first launch: nothing, still due", true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Preferences::instance->setBooleanForKey(row.firstLaunch, PREFS_IS_FIRST_LAUNCH, false);
        DailySpinConfig::instance()->due = row.due;
        // The daily gift is switched on in each row, so its absence below is due to the edition
        // and not to a disabled gift.
        DailySpinFtpConfig::instance()->setEnabled(true);
        EXPECT_EQ(menu->tryShowDailyGift(), row.opens);
        EXPECT_EQ(dailySpinsUp(), row.opens ? 1 : 0);
        // Row one expects true && !true, so the flag is used up; row three expects true && !false,
        // so it stays for a later try.
        EXPECT_EQ(DailySpinConfig::instance()->due, row.due && !row.opens) << "the spin is taken once";
        EXPECT_EQ(dynamic_cast<DailySpinFtpController*>(menu->getActiveChildView()), nullptr)
            << "the edition never opens the daily gift";
        // the bundle has no daily-spin art: the element closes and leaves on its first update
        root->update(1.0f / 60.0f);
        EXPECT_EQ(dailySpinsUp(), 0);
    }
}

TEST_F(MenuDailySpinTest, OneSpinAtATimeAndAnotherOnceItHasGone)
{
    DailySpinConfig::instance()->due = true;
    ASSERT_TRUE(menu->tryShowDailyGift());
    // Opening the first spin cleared the flag; it is set again so that only the spin already up
    // can cause the refusal.
    DailySpinConfig::instance()->due = true;
    EXPECT_FALSE(menu->tryShowDailyGift()) << "one is already up";
    EXPECT_EQ(dailySpinsUp(), 1);
    root->update(1.0f / 60.0f);
    ASSERT_EQ(dailySpinsUp(), 0);
    // The flag is not set again here: the refused call must have left it as it was.
    EXPECT_TRUE(menu->tryShowDailyGift()) << "the closed one no longer counts";
}
