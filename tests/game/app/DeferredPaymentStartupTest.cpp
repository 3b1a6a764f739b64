/*
 * Runs the whole application over a fake store to check that a payment begun outside the game is
 * held back until the menu is up. The fixture installs the store before launch; the test then
 * starts the payment, steps through the start-up screen expecting nothing to be added, and lets
 * the menu run it. The test calls the store's deliver itself, so it can look at the state between
 * start and payout.
 */
#include "tests/game/app/ShellApp.h"

#include "game/economy/InAppHelper.h"
#include "game/features/externalpurchases/Supervisor.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PlayerSettings.h"
#include "game/app/ShellSettings.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/ScreenIndex.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/host/StoreBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace {

/// The whole application over a fake store whose product page starts a payment for a coins pack.
class DeferredPaymentStartupTest : public ShellAppTest {
protected:
    void SetUp() override
    {
        ShellAppTest::SetUp();
        coinsPack = PurchaseHelper::makeItemId("coins1")->getUtf8String();
        store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + coinsPack + R"(", "price": 0.99}]})");
        NX3::Host::setStoreBackend(store);
        // Dropped after the backend is set, so that the next instance() call comes with the fake
        // store in place.
        InAppHelper::destroyInstance();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the application goes first and the backend last, so the store is
        // still set while the others are torn down.
        ShellAppTest::TearDown();
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
    }

    std::string coinsPack;
    std::shared_ptr<FakeStore> store;
};

} // namespace

TEST_F(DeferredPaymentStartupTest, APaymentStartedOnTheStorePageWaitsThroughStartUpAndRunsAtTheMenu)
{
    launch();
    setUserAge(30);
    ShellSettings::setBool("PREFS_PLAY_INTRO", false);
    frames(1);
    EXPECT_FALSE(store->startStorePayment(coinsPack)) << "held back by the game";
    ASSERT_TRUE(InAppHelper::instance()->hasDeferredExternalPayments());
    // Read before any payout, so the last check measures the gain whatever the starting balance.
    const int32_t coins = getCoinsBalance();
    {
        SCOPED_TRACE("the start-up screen owns the screen: the payment waits");
        ASSERT_TRUE(runUntilChild(ScreenIndex::Startup));
        int startupFrames = 0;
        for (; startupFrames < 30 && activeChild() == ScreenIndex::Startup; ++startupFrames) {
            frames(1);
            store->deliver();
            EXPECT_TRUE(store->paymentsAdded.empty());
        }
        // Keeps the loop from passing on too few frames: leaving start-up after 10 passes fails,
        // after 11 succeeds.
        EXPECT_GT(startupFrames, 10);
    }
    {
        SCOPED_TRACE("at the menu the run starts behind the busy overlay, and the screens stand still");
        ASSERT_TRUE(runUntilChild(ScreenIndex::Menu));
        frames(1);
        EXPECT_EQ(store->paymentsAdded, std::vector<std::string>{coinsPack});
        const auto supervisor = NX3::Services::instance()->get<mok2::externalpurchases::Supervisor>();
        ASSERT_NE(supervisor, nullptr);
        EXPECT_TRUE(supervisor->isRunning());
        EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown());
        // No deliver here: the run has to stay open and the menu in front until the store answers.
        frames(10);
        EXPECT_EQ(activeChild(), ScreenIndex::Menu);
        store->deliver();
        EXPECT_EQ(getCoinsBalance(), coins + 150) << "paid out once the store answered";
        EXPECT_FALSE(supervisor->isRunning());
        EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
    }
}
