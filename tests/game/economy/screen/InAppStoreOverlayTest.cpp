// The no-ads edition's store overlay, over the menus' fixture (the bundle's art, a fake platform store, a root
// view to tap on). The overlay itself is built through `initOverlay`: in this build's edition `init` refuses.
#include "game/economy/InAppHelper.h"
#include "game/economy/InAppProducts.h"
#include "game/economy/screen/InAppStore.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/menus/MenuPopupsFixture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

class InAppStoreOverlayTest : public MenuPopupsTest {
protected:
    /// A fake platform store selling every customization item at 1.49; outcomes per store id.
    void sellCustomizations(const std::string& outcomes)
    {
        std::string products;
        int32_t count = 0;
        const StoreProductDef* table = InAppProducts::getProducts(count);
        for (int32_t i = 0; i < count; ++i)
            products += std::string(products.empty() ? "" : ",") + R"({"id": ")" + id(table[i].item) +
                        R"(", "price": 1.49, "locale": "en_US", "currency": "USD", "symbol": "$"})";
        store = std::make_shared<FakeStore>(R"({"products": [)" + products + R"(], "outcomes": )" + outcomes + "}");
        NX3::Host::setStoreBackend(store);
        InAppHelper::destroyInstance();
        InAppHelper::instance()->requestProductsData();
        store->deliver();
    }

    InAppStore* overlay(int32_t mode, int32_t product)
    {
        auto* made = new InAppStore();
        made->autorelease();
        EXPECT_EQ(made->initOverlay(mode, product, ZString::createWithUtf8("test")), made);
        view->addChild(made);
        return made;
    }

    static std::vector<std::string> rowItems(InAppStore* store)
    {
        std::vector<std::string> items;
        for (const StoreProductDef* product : store->getRows())
            items.push_back(product->item);
        return items;
    }
};

TEST_F(InAppStoreOverlayTest, ThisEditionShowsNoStore)
{
    EXPECT_EQ(InAppStore::create(0, 3, nullptr), nullptr);
    EXPECT_FALSE(InAppStore::hasStoreArt()) << "this bundle has no store art";
}

// Mode 1 lists the candy skins, any other mode the hats, in table order; each row has its art and the store's
// price on its buy button; the row whose preview index is the requested product is scrolled to the top as far
// as the list scrolls, and an index no row has leaves the list at its top.
TEST_F(InAppStoreOverlayTest, ListsTheRequestedTabWithArtAndPricesScrolledToTheProduct)
{
    sellCustomizations("{}");
    struct Row {
        const char* name = nullptr;
        int32_t mode = 0;
        int32_t product = 0;
        std::vector<std::string> items;
        int32_t topRow = 0;
    };
    const std::vector<std::string> hats = {"hat1", "hat2", "hat3", "hat4", "hat5", "hat8", "hat9", "hat7"};
    const std::vector<std::string> skins = {"candyskin1", "candyskin2", "candyskin3", "candyskin4",
                                            "candyskin5", "candyskin7", "candyskin8", "candyskin9"};
    const Row rows[] = {
        {"the blue store on an index no row has", 0, 3, hats, 0},
        {"the candy store on skin 2", 1, 5, skins, 1},
        {"the green store on skin 4", 1, 7, skins, 3},
        {"an unknown mode shows the hats", 9, 5, hats, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InAppStore* store = overlay(row.mode, row.product);
        ASSERT_EQ(rowItems(store), row.items);
        for (int32_t i = 0; i < static_cast<int32_t>(row.items.size()); ++i) {
            Button* buy = store->getBuyButton(i);
            EXPECT_GT(buy->parent->getChild(0)->childrenCount() + buy->parent->getChild(0)->width, 0.0f) << i;
            const std::vector<std::string> texts = labelTexts(buy);
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts[0].find("1.49"), std::string::npos) << texts[0];
        }
        ScrollableContainer* list = store->getList();
        const float rowPitch = store->getBuyButton(1)->parent->y - store->getBuyButton(0)->parent->y;
        EXPECT_FLOAT_EQ(list->getScrollPosition().y, std::min(row.topRow * rowPitch, list->getMaxScroll().y));
        view->removeChild(store);
    }
}

// A buy button buys through the bridge, which grants the hat; a second tap while the payment waits starts no
// other; the close button lets the screen drop the overlay.
TEST_F(InAppStoreOverlayTest, BuysThroughTheStoreAndCloses)
{
    sellCustomizations("{}");
    InAppStore* store = overlay(0, 3);
    drawView();
    keepScreenshot("in_app_store_overlay");
    tap(store->getBuyButton(1));
    run(0.5f);
    EXPECT_EQ(store->getPendingPurchase(), id("hat2"));
    tap(store->getBuyButton(2));
    run(0.5f);
    EXPECT_EQ(this->store->paymentsAdded, std::vector<std::string>{id("hat2")});
    this->store->deliver();
    EXPECT_GE(amount("hat2"), 1);
    EXPECT_EQ(amount("hat3"), 0);
    EXPECT_TRUE(store->getPendingPurchase().empty());
    EXPECT_FALSE(store->markedForRemoval);
    // held, so it can still be read once the screen has dropped it
    store->retain();
    tap(store->getCloseButton());
    run(0.5f);
    EXPECT_TRUE(store->markedForRemoval);
    store->release();
}

// A payment held for approval frees the buy buttons and tells the player; nothing is granted until it is approved.
TEST_F(InAppStoreOverlayTest, APaymentHeldForApprovalFreesTheButtonsWithANotice)
{
    sellCustomizations(R"({")" + id("hat2") + R"(": "deferred"})");
    InAppStore* store = overlay(0, 3);
    tap(store->getBuyButton(1));
    run(0.5f);
    ASSERT_EQ(store->getPendingPurchase(), id("hat2"));
    this->store->deliver();
    run(0.5f);
    EXPECT_TRUE(store->getPendingPurchase().empty());
    EXPECT_EQ(amount("hat2"), 0);
    EXPECT_FALSE(InAppHelper::instance()->isWaiting()) << "an approval is the bridge's alone";
    Popup* notice = nullptr;
    for (int32_t i = 0; i < view->childrenCount() && !notice; ++i)
        notice = dynamic_cast<Popup*>(view->getChild(i));
    ASSERT_NE(notice, nullptr);
    // read, the notice goes
    view->removeChild(notice);
    tap(store->getBuyButton(2));
    run(0.5f);
    EXPECT_EQ(store->getPendingPurchase(), id("hat3")) << "the next purchase starts";
}

// The overlay goes while its payment waits: the bridge forgets it and still grants the hat when the store answers.
TEST_F(InAppStoreOverlayTest, ClosedWhileAPaymentWaitsTheBridgeStillGrants)
{
    sellCustomizations("{}");
    InAppStore* store = overlay(0, 3);
    store->onButtonPressed(InAppStore::kFirstBuyButton + 3);
    ASSERT_TRUE(InAppHelper::instance()->isWaiting(store));
    view->removeChild(store);
    ZAutoreleasePool::drain();
    EXPECT_FALSE(InAppHelper::instance()->isWaiting());
    this->store->deliver();
    EXPECT_GE(amount("hat4"), 1);
}

} // namespace
