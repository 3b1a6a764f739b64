/*
 * Drives the progress screen's restore and log-out buttons and checks what they leave behind in
 * purchases, coins, the busy overlay and the button box. The fixture installs the offer grant hook
 * and opens the screen without a parent. The restore test scripts a fake store, presses the
 * button, then lets the store answer, so the states before and after the answer can be told apart.
 * The store backend, purchase helper and grant hook are shared by the whole process, so TearDown
 * resets them.
 */
#include "game/economy/InAppHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/online/Product.h"
#include "game/menus/ProgressController.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/shell/CoinsWallet.h"
#include "game/widgets/Mok2Processing.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/VBox.h"
#include "tests/game/menus/MenuFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::string id(const char* name)
{
    return PurchaseHelper::makeItemId(name)->getUtf8String();
}

// The progress screen's restore over the fake platform store.
class ProgressScreenTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // as the personal-offer module does at start-up: the bridge grants the offers
        mok2::personaloffer::installStoreGrants();
    }

    void TearDown() override
    {
        // The hook is static and would otherwise stay installed for whichever test runs next.
        InAppHelper::grantPersonalOffer = nullptr;
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        MenuTest::TearDown();
    }

    ProgressController* open()
    {
        ProgressController* screen = ProgressController::create();
        screen->initWithParent(nullptr);
        root->addChild(screen);
        return screen;
    }

    /// The box's buttons, not counting one marked for removal.
    static int32_t shownButtons(ProgressController* screen)
    {
        ZArray<BaseElement>* children = screen->getButtonBox()->getChildren();
        int32_t shown = 0;
        // lastIndex is the last valid position, hence the inclusive bound, and a slot may hold
        // null. A button taken away during a press can stay in the array, marked, so the array's
        // size alone would be too high.
        for (int32_t i = 0; i <= children->lastIndex; ++i)
            shown += children->items[i] && !children->items[i]->markedForRemoval ? 1 : 0;
        return shown;
    }

    std::shared_ptr<FakeStore> store;
};

} // namespace

TEST_F(ProgressScreenTest, ARestoreGrantsTheBundleAndTheOfferForRestoreAndNoCoins)
{
    if (!ZNative::isInternetReachable())
        GTEST_SKIP() << "no network interface: the restore stops at the no-connection message";
    const std::string offer = mok2::personaloffer::allProducts().front()->getStoreProductId();
    // The account owns four items: a consumable coin pack, the bundle, one personal offer and a
    // hat. Each follows a different restore rule checked below.
    store = std::make_shared<FakeStore>(R"({"products": [{"id": ")" + id("coins1") +
                                        R"(", "consumable": true}], "purchased": [")" + id("coins1") + R"(", ")" +
                                        id("royalbundle") + R"(", ")" + offer + R"(", ")" + id("hat2") +
                                        R"("], "restore": "finished"})");
    NX3::Host::setStoreBackend(store);
    // Dropped after the fake store is set, so the screen can't meet a helper made under an earlier
    // backend.
    InAppHelper::destroyInstance();
    resetRoyalBundleBought();
    ProgressController* screen = open();
    screen->onButtonPressed(ProgressController::Restore);
    EXPECT_TRUE(Mok2ProcessingSupervisor::instance().isShown()) << "busy while the store answers";
    // The fake store holds its answer until this call, which is why the overlay is still expected
    // just above.
    store->deliver();
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("bombs")), 0) << "restore only: no power-ups";
    EXPECT_TRUE(mok2::personaloffer::isOfferPurchased(*mok2::personaloffer::allProducts().front())) << "the offer restored";
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(PurchaseHelper::makeItemId("hat2")));
    EXPECT_EQ(getCoinsBalance(), 0) << "consumables are not restored";
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
}

TEST_F(ProgressScreenTest, WithoutAStoreTheRestoreEndsAndTheOverlayGoes)
{
    if (!ZNative::isInternetReachable())
        GTEST_SKIP() << "no network interface: the restore stops at the no-connection message";
    // No backend is set here, so there is no answer to wait for and the overlay must be gone as
    // soon as the press returns.
    InAppHelper::destroyInstance();
    ProgressController* screen = open();
    screen->onButtonPressed(ProgressController::Restore);
    EXPECT_FALSE(Mok2ProcessingSupervisor::instance().isShown());
}

TEST_F(ProgressScreenTest, LoggingOutRemovesItsButtonAndShrinksTheList)
{
    // The login comes before the screen is opened, because the log-out button is expected as soon
    // as it is built.
    FacebookNetworkManager::instance()->onLoggedIn("token");
    ProgressController* screen = open();
    ASSERT_NE(screen->getSocialButton(), nullptr);
    const int32_t buttons = shownButtons(screen);
    const float height = screen->getButtonBox()->height;
    // reset, restore and the log-out, with the cloud switch where the platform has a cloud store
    const bool cloud = screen->getChildWithName(ZString::createWithUtf8("icloudb")) != nullptr;
    EXPECT_EQ(buttons, cloud ? 4 : 3);
    screen->onButtonPressed(ProgressController::LogOut);
    EXPECT_FALSE(FacebookNetworkManager::instance()->isLoggedIn());
    EXPECT_EQ(screen->getSocialButton(), nullptr);
    // With a cloud switch the count goes from 4 to 3, without one from 3 to 2. No frame runs in
    // between, so the helper has to leave out a button that is only marked.
    EXPECT_EQ(shownButtons(screen), buttons - 1);
    EXPECT_LT(screen->getButtonBox()->height, height);
}
