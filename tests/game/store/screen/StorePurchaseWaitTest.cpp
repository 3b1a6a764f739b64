/*
 * Starts real-money purchases and ends their busy wait either with store->deliver() or with a back
 * key sent to the root view, then checks the overlay, the messages, the balance and the active
 * screen. Leaving the wait does not withdraw the purchase: the store's answer can still be
 * delivered afterwards, so the order of key and delivery decides what the player sees. The helpers
 * read popups and overlays from the view tree and leave out those already marked for removal.
 */
#include "game/economy/RoyalBundle.h"
#include "game/store/screen/StoreF2pCategoryScreens.h"
#include "game/store/screen/StoreF2pCoinsPopup.h"
#include "game/store/screen/StoreF2pSpecialOffersController.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/Mok2Popup.h"
#include "tests/game/store/screen/StoreScreensFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"

#include <functional>
#include <string>
#include <vector>

// How a real-money purchase's busy wait ends when the platform store holds the payment for approval, and when the
// player leaves it with the back key.

namespace {

constexpr int32_t kBack = 0;

/// The screen the player sees: the innermost active view.
View* innermost(View* root)
{
    // Root must not be null; with no active child, root itself is the result.
    View* screen = root;
    while (screen->getActiveChildView())
        screen = screen->getActiveChildView();
    return screen;
}

/// Message popups on the screen that are not on their way out, by their texts.
std::vector<std::string> messagesShown(View* root)
{
    std::vector<std::string> texts;
    View* screen = innermost(root);
    for (int32_t i = 0; i < screen->childrenCount(); ++i) {
        auto* popup = dynamic_cast<Mok2Popup*>(screen->getChild(i));
        // The coins popup is left out because its texts are an offer, not a message, and it can be
        // open while a notice is being looked for.
        if (!popup || popup->markedForRemoval || dynamic_cast<StoreF2pCoinsPopup*>(popup))
            continue;
        for (const std::string& text : labelTexts(popup))
            texts.push_back(text);
    }
    return texts;
}

// Matches part of the text, so the notice may name the product or carry other wording around the
// phrase.
bool saysAwaitingApproval(View* root)
{
    for (const std::string& text : messagesShown(root)) {
        if (text.find("waiting for approval") != std::string::npos)
            return true;
    }
    return false;
}

// Searches the whole tree below root, not just the active screen, so an overlay left behind on
// some other view is found as well.
int32_t overlaysInTree(BaseElement* root)
{
    std::vector<Mok2Processing*> found;
    collectElements(root, found);
    int32_t live = 0;
    for (Mok2Processing* overlay : found)
        live += overlay->markedForRemoval ? 0 : 1;
    return live;
}

// Presses the hints25 product and returns the coins popup this opens. It relies on a balance below
// that product's price; with no coins the popup offers coins3. It gives nullptr when the active
// screen is not the hints screen.
StoreF2pCoinsPopup* shortfallPopup(StoreF2pController* shop)
{
    auto* screen = dynamic_cast<StoreF2pHintsController*>(shop->getActiveChildView());
    if (!screen)
        return nullptr;
    for (const auto& product : screen->getDataProvider()->getPowerupProducts()) {
        if (product->getAction() == "hints25")
            screen->onPowerupButtonPressed(nullptr, product);
    }
    return screen->getStrategy()->getCoinsPopup();
}

} // namespace

TEST_F(StoreScreensTest, ADeferredPurchaseEndsTheWaitSaysItAwaitsApprovalAndGrantsNothing)
{
    // Each category has its own controller type and press handler, so the way to buy is kept as a
    // function next to the category, and the checks in the loop stay the same for all three.
    struct Case {
        const char* name;
        int32_t category;
        std::function<void(StoreF2pController*)> buy;
    };
    const Case cases[] = {
        {"a pack of the coins category", StoreHelper::Coins,
         [](StoreF2pController* shop) {
             dynamic_cast<StoreF2pCoinsController*>(shop->getActiveChildView())
                 ->onCoinsButtonPressed(nullptr, shop->getDataProvider()->getCoinsProducts()[0]);
         }},
        {"the royal bundle of the special offers", StoreHelper::Sale,
         [](StoreF2pController* shop) {
             dynamic_cast<StoreF2pSpecialOffersController*>(shop->getActiveChildView())
                 ->onRoyalBundleButtonPressed(nullptr, shop->getDataProvider()->getRoyalBundleProduct());
         }},
        {"the pack of the coins popup", StoreHelper::Hints,
         [this](StoreF2pController* shop) {
             StoreF2pCoinsPopup* popup = shortfallPopup(shop);
             // A failed assertion here leaves only the lambda. The busy check after c.buy(shop) is
             // what then stops the test.
             ASSERT_NE(popup, nullptr);
             run(1.0f);
             popup->onButtonPressed(StoreF2pCoinsPopup::kBuy);
         }},
    };
    // Builds a comma-separated list of "id": "deferred" pairs, with the comma placed before each
    // entry but the first, so whichever product a case buys gets the same answer.
    std::string everyProduct;
    for (const char* item : {"coins1", "coins2", "coins3", "coins4", "coins5", "coins6", "royalbundle"})
        everyProduct += std::string(everyProduct.empty() ? "" : ",") + "\"" + id(item) + "\": \"deferred\"";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useStore("[]", "{" + everyProduct + "}");
        StoreF2pController* shop = open(c.category);
        ASSERT_NE(shop->getActiveChildView(), nullptr);
        c.buy(shop);
        ASSERT_TRUE(busy());
        // The notice must not be there yet, or finding it after the delivery would prove nothing.
        EXPECT_FALSE(saysAwaitingApproval(view));
        store->deliver();
        EXPECT_FALSE(busy()) << "the wait ended on the store's answer";
        EXPECT_TRUE(saysAwaitingApproval(view));
        EXPECT_FALSE(InAppHelper::instance()->isWaiting())
            << "a later approval is the bridge's to grant";
        run(1.0f);
        EXPECT_EQ(overlaysInTree(view), 0);
        EXPECT_TRUE(store->finished.empty()) << "the payment stays with the store";
        EXPECT_EQ(getCoinsBalance(), 0);
        EXPECT_FALSE(isRoyalBundleBought());
        shop->deactivate();
        run(2.0f);
    }
}

TEST_F(StoreScreensTest, TheBackKeyLeavesAPurchaseWaitAndTheNextPurchaseWorks)
{
    StoreF2pController* shop = open(StoreHelper::Coins);
    auto* screen = dynamic_cast<StoreF2pCoinsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    const auto packs = screen->getDataProvider()->getCoinsProducts();
    screen->onCoinsButtonPressed(nullptr, packs[0]);
    ASSERT_TRUE(busy());
    // True means the key was handled, so it does not travel on to something else that would act on
    // it.
    EXPECT_TRUE(view->onKeyDown(kBack));
    EXPECT_FALSE(busy());
    // The helper has to stop waiting along with the overlay; otherwise the next purchase would
    // meet a wait that is still open.
    EXPECT_FALSE(InAppHelper::instance()->isWaiting());
    run(1.0f);
    EXPECT_EQ(overlaysInTree(view), 0);
    EXPECT_EQ(shop->getActiveChildView(), screen) << "the key left the overlay, not the screen";
    EXPECT_TRUE(screen->acceptsPresses());

    // the store's answer to the wait that was left comes late: the bridge grants it, no screen is told
    store->deliver();
    // The late answer still pays out the first pack's 150 coins, although its wait is over.
    EXPECT_EQ(getCoinsBalance(), 150);
    EXPECT_TRUE(messagesShown(view).empty());

    screen->onCoinsButtonPressed(nullptr, packs[1]);
    EXPECT_TRUE(busy());
    store->deliver();
    EXPECT_FALSE(busy());
    // 650 in all. A second grant of the first pack would give 800.
    EXPECT_EQ(getCoinsBalance(), 150 + 500) << "the second pack, once";

    // a wait that cannot be left (a sync, say) keeps the overlay; the key does not close the screen under it
    Mok2ProcessingSupervisor::instance().show();
    // The key is still reported as handled although the overlay stays up, which keeps it from
    // reaching the screen underneath.
    EXPECT_TRUE(view->onKeyDown(kBack));
    EXPECT_TRUE(busy());
    // Takes back the show() above, which the back key left in force.
    Mok2ProcessingSupervisor::instance().hide();
    run(1.0f);
    EXPECT_EQ(shop->getActiveChildView(), screen);
}

TEST_F(StoreScreensTest, TheBackKeyUnderTheCoinsPopupLeavesOnlyTheWait)
{
    // Only coins3 needs an outcome, because it is the pack the popup offers for a shortage of 550.
    useStore("[]", R"({")" + id("coins3") + R"(": "deferred"})");
    StoreF2pController* shop = open(StoreHelper::Hints);
    StoreF2pCoinsPopup* popup = shortfallPopup(shop);
    ASSERT_NE(popup, nullptr);
    run(1.0f);
    popup->onButtonPressed(StoreF2pCoinsPopup::kBuy);
    ASSERT_TRUE(busy());
    EXPECT_TRUE(view->onKeyDown(kBack));
    EXPECT_FALSE(busy());
    run(1.0f);
    auto* screen = dynamic_cast<StoreF2pHintsController*>(shop->getActiveChildView());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getStrategy()->getCoinsPopup(), popup) << "the popup stays for another try";
    EXPECT_FALSE(popup->markedForRemoval);
    // The deferred answer now belongs to a wait that has ended, so it must not raise the notice.
    store->deliver();
    EXPECT_FALSE(saysAwaitingApproval(view)) << "the wait was left before the store answered";

    // the next press of buy waits again, and the store's hold ends that wait with the notice
    popup->onButtonPressed(StoreF2pCoinsPopup::kBuy);
    // The same popup starts a new wait, which shows that leaving the first one did not use up its
    // buy button.
    EXPECT_TRUE(busy());
    store->deliver();
    EXPECT_FALSE(busy());
    EXPECT_TRUE(saysAwaitingApproval(view));
}
