/*
 * Builds the debug page that shows the popup decision and each offer's status, and can undo the
 * purchases. The labels are given functions instead of finished texts, so each evaluation reads
 * the current state. Those functions hold shared pointers, which keep the State and the products
 * alive as long as the page has them.
 */
#include "game/features/personaloffer/popup/PersonalOfferDebugPage.h"

#include "game/devtools/Menu.h"
#include "game/features/common/DebugPageTexts.h"
#include "game/features/personaloffer/State.h"
#include "game/features/personaloffer/popup/Popup.h"
#include "game/online/Product.h"

#include <string>

namespace mok2 {

namespace {

using mok::debugmenu::Section;
using personaloffer::Product;

// the panel with the offer's coin and hint counts; without it the popup has nothing to show
constexpr size_t kCountsPanelQuad = 6;

// Shows the popup directly, past the State's rules. It posts no offer events, so a popup opened
// here changes no counter, delay or analytics.
void showOfferPopup(const std::shared_ptr<Product>& product)
{
    personaloffer::Popup* popup = personaloffer::Popup::alloc();
    popup->autorelease();
    popup->init(product)->show();
}

// The product must not be null: its title and quads are read at once, its status whenever a label
// asks.
void addProductPage(Section& page, const std::shared_ptr<Product>& product)
{
    auto section = std::make_shared<Section>(product->getTitle());
    page.addSection(section);
    section->addStatusLabel({[product] { return "active: " + flagText(personaloffer::isOfferActive(*product)); }});
    section->addStatusLabel(
        {[product] { return "already purchased: " + flagText(personaloffer::isOfferPurchased(*product)); }});
    // The quads are fixed when a product is constructed, so one check while the page is built is
    // enough.
    if (product->getPopupQuads()[kCountsPanelQuad] != -1)
        section->addButton({"Show Offer Popup", [product] { showOfferPopup(product); }});
}

/// The store keeps no receipts here, so clearing the purchase mark is all there is to undo.
void resetPurchases()
{
    // These are other objects than the ones on the page, but the purchase mark is stored by offer
    // id, so the page's labels see the change.
    for (const auto& product : personaloffer::allProducts()) {
        // Only the mark is cleared. The State's popup and showing counts stay, so a reset offer is
        // still held to its delay and maximum.
        if (personaloffer::isOfferPurchased(*product))
            personaloffer::clearOfferPurchased(*product);
    }
}

} // namespace

void addPersonalOfferDebugPage(mok::debugmenu::Menu& menu, const std::shared_ptr<personaloffer::State>& state,
                               const std::vector<std::shared_ptr<Product>>& products)
{
    auto page = std::make_shared<Section>("Personal Offer");
    menu.addSection(page);
    // Runs the full decision, so "no" can also mean that no offer is running or that too few
    // levels are completed.
    page->addStatusLabel({[state] { return "should show popup: " + flagText(state->shouldShowPopup()); }});
    for (const auto& product : products)
        addProductPage(*page, product);
    page->addButton({"Reset Special Offers Purchases", resetPurchases});
}

} // namespace mok2
