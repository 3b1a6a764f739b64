/*
 * Runs the special offers screen: it gathers what is on offer into one list and sends each press
 * to the strategy for that kind of product. An available personal offer takes the whole list;
 * otherwise sponsor gifts, the royal bundle and the products on sale share it. Personal offers are
 * bought through their own provider, whose listener refreshes the screen after a purchase. A
 * refresh builds the list anew, or closes the screen once no offers are left.
 */
#include "game/store/screen/StoreF2pSpecialOffersController.h"

#include "game/banners/views/SponsorshipStoreBanner.h"
#include "game/online/PersonalOfferEvents.h"
#include "game/online/Product.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pCoinsButton.h"
#include "game/store/screen/StoreF2pCustomizationButton.h"
#include "game/store/screen/StoreF2pItemsList.h"
#include "game/store/screen/StoreF2pOfferButtons.h"
#include "game/store/screen/PersonalOfferCard.h"
#include "game/store/screen/StoreF2pPowerupButton.h"
#include "game/store/screen/StoreFaces.h"
#include "game/store/screen/StoreLayout.h"
#include "game/store/screen/ThanksPopup.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int32_t kStoreF2pSpecialOffersControllerNoConnectionText = 106;
constexpr int32_t kSponsorshipReason = 14;
// room the personal offer's card needs around it inside the list
constexpr float kContentMargins = 40.0f + 10.0f + 80.0f;

} // namespace

void PersonalOfferPurchaseProviderListener::onProductPurchased(Provider*,
                                                               std::shared_ptr<mok2::personaloffer::Product>)
{
    // the bridge has granted and saved the offer
    ThanksPopup::sayThanks(nullptr);
    // Called last, since the refresh behind it may replace the list or close the screen. It may be
    // unset.
    if (afterPurchase)
        afterPurchase();
}

void PersonalOfferPurchaseProviderListener::onProductPurchaseFailed(Provider*,
                                                                    std::shared_ptr<mok2::personaloffer::Product>,
                                                                    ZString*)
{
    PopupFactory::createMessagePopupRT(storeText(kStoreF2pSpecialOffersControllerNoConnectionText), true, false, {})->show();
}

StoreF2pSpecialOffersController::StoreF2pSpecialOffersController()
    : personalOfferListener([this] { refresh(); })
    , personalOfferProvider(&personalOfferListener)
{
}

StoreF2pSpecialOffersController* StoreF2pSpecialOffersController::initWithParent(
    View* parent, std::shared_ptr<StoreF2pDataProvider> provider)
{
    // Comes first because the strategies below are given the dataProvider and category that the
    // base class now holds.
    initWith(parent, provider, provider->getCategory(StoreHelper::Sale), StoreHelper::TutorialNone);
    dataProvider->addListener(this);
    // The strategies exist before the list does, since a press uses them without a null check. The
    // two that spend coins also take this screen, as the parent for their coins popup; the other
    // two have no such popup.
    powerupStrategy = std::make_unique<StoreF2pPowerupHandleStrategy>(dataProvider, category, this);
    customizationStrategy = std::make_unique<StoreF2pCustomizationHandleStrategy>(dataProvider, category, this);
    coinsStrategy = std::make_unique<StoreF2pCoinsHandleStrategy>(dataProvider, category);
    coinsStrategy->setOnPurchased([](auto*, auto) { ThanksPopup::sayThanks(nullptr); });
    royalBundleStrategy = std::make_unique<StoreF2pRoyalBundleHandleStrategy>(dataProvider, category);
    updateItemsList();
    // The provider may have no such category; the screen then keeps its title unset.
    if (category)
        setTitle(category->getName());
    return this;
}

void StoreF2pSpecialOffersController::dealloc()
{
    // Undoes addListener before the base class tears the screen down, so the provider cannot call
    // a dead controller. The check covers a controller that was never initialised.
    if (dataProvider)
        dataProvider->removeListener(this);
    StoreF2pControllerBase::dealloc();
}

// Collects full-width entries in items and small cards in cards, then turns the cards into rows
// below the entries. The order of the blocks is the order on the screen: banner, gifts, bundle,
// then coins, power-ups and customizations on sale.
void StoreF2pSpecialOffersController::updateItemsList()
{
    std::vector<BaseElement*> items;
    std::vector<BaseElement*> cards;
    const auto offer = mok2::personaloffer::currentProduct();
    const auto card = NX3::Services::instance()->get<PersonalOfferCard>();
    // If there is no offer, no service to draw it, or the offer is no longer available, the
    // ordinary list is shown instead.
    if (offer && card && mok2::personaloffer::isOfferAvailable(*offer)) {
        BaseElement* content = card->create(offer, [this, offer] {
            // Checked again at the press, because the offer can run out while its card is on the
            // screen. The closure shares ownership of the offer but holds the controller by plain
            // pointer.
            if (mok2::personaloffer::isOfferAvailable(*offer))
                personalOfferProvider.purchase(offer);
        });
        content->setAnchorAndParentAnchor(CENTER);
        // Shrinks a card that is too tall and never enlarges one. With a list height of 600 and a
        // card of 670, the ratio is 600 / (670 + 130) = 0.75; a card of 400 gives more than 1 and
        // keeps its size.
        const float ratio = StoreHelper::getCategoryListSize().y / (content->height + kContentMargins);
        if (ratio < 1.0f)
            content->setScale(ratio);
        NX3::getEventBus()->post(mok2::personaloffer::events::PersonalOfferShown{
            mok2::personaloffer::describeProduct(*offer), kStorePlacement});
        items.push_back(content);
    } else {
        if (dataProvider->isSponsorshipActive()) {
            // The banner can be missing even while a sponsorship is active, and a null must not
            // reach the list.
            if (SponsorshipStoreBanner* banner = SponsorshipStoreBanner::createIfAvailable())
                items.push_back(banner);
        }
        for (const auto& sponsored : dataProvider->getSpecialOffers()) {
            auto* button = new StoreF2pSponsorshipButton();
            // The vectors hold plain pointers and own nothing. Autorelease keeps each button alive
            // until the list's column has retained it.
            button->autorelease();
            items.push_back(button->initWith(sponsored, this));
        }
        if (isRoyalBundleOfferShown()) {
            auto* button = new StoreF2pRoyalBundleButton();
            button->autorelease();
            items.push_back(button->initWith(dataProvider->getRoyalBundleProduct(), this));
        }
        for (const auto& product : dataProvider->getCoinsProductsOnSale()) {
            auto* button = new StoreF2pCoinsButton();
            button->autorelease();
            cards.push_back(button->initWith(product, this, dataProvider));
        }
        for (const auto& product : dataProvider->getPowerupProductsOnSale()) {
            auto* button = new StoreF2pPowerupButton();
            button->autorelease();
            cards.push_back(button->initWith(product, this, dataProvider));
        }
        for (const auto& product : dataProvider->getCustomizationProductsOnSale()) {
            auto* button = new StoreF2pCustomizationButton();
            button->autorelease();
            cards.push_back(button->initWith(product, this, dataProvider));
        }
    }
    // When a personal offer is shown, cards is empty and the offer stands alone.
    for (BaseElement* row : makeCardRows(cards, cardRowGap()))
        items.push_back(row);
    replaceItemsList(installList(items, 40.0f, 10.0f, 10.0f));
}

void StoreF2pSpecialOffersController::refresh()
{
    // Taking the last offer brings the count to 0, and the screen closes rather than show an empty
    // list.
    if (dataProvider->getSpecialOffersCount() < 1)
        deactivate();
    else
        updateItemsList();
}

bool StoreF2pSpecialOffersController::acceptsProductPress()
{
    // An open coins popup belongs to a spend that is still waiting for coins and will be retried,
    // so no other product may start until it is gone. Both spending strategies are asked, as each
    // has its own popup.
    return acceptsPresses() && !powerupStrategy->isCoinsPopupOpen() && !customizationStrategy->isCoinsPopupOpen();
}

void StoreF2pSpecialOffersController::onCoinsButtonPressed(StoreF2pCoinsButton*,
                                                           std::shared_ptr<StoreF2pCoinsProduct> product)
{
    if (acceptsProductPress())
        coinsStrategy->handleProductButtonPressed(std::move(product));
}

void StoreF2pSpecialOffersController::onPowerupButtonPressed(StoreF2pPowerupButton*,
                                                             std::shared_ptr<StoreF2pPowerupProduct> product)
{
    if (acceptsProductPress())
        powerupStrategy->handleProductButtonPressed(std::move(product));
}

void StoreF2pSpecialOffersController::onCustomizationButtonPressed(
    StoreF2pCustomizationButton*, std::shared_ptr<StoreF2pCustomizationProduct> product)
{
    if (acceptsProductPress())
        customizationStrategy->handleProductButtonPressed(std::move(product));
}

void StoreF2pSpecialOffersController::onRoyalBundleButtonPressed(StoreF2pRoyalBundleButton*,
                                                                 std::shared_ptr<StoreF2pRoyalBundleProduct> product)
{
    if (acceptsProductPress())
        royalBundleStrategy->handleProductButtonPressed(std::move(product));
}

void StoreF2pSpecialOffersController::onSponsorshipButtonPressed(StoreF2pSponsorshipButton*,
                                                                 std::shared_ptr<StoreF2pSponsorshipProduct> product)
{
    // A gift has no price, so no strategy is involved and it is granted right here. The same check
    // as for paid products still applies.
    if (!acceptsProductPress())
        return;
    PurchaseHelper::addAmount(StoreHelper::getPowerupItemKey(product->getItemName()), product->getCount(),
                              kSponsorshipReason, false);
    // Has to follow addAmount, or the write would miss the gift. It also comes before the provider
    // is told, so the gift is stored by the time it counts as taken.
    keepPurchase();
    // May lead to a new list without this gift's button; the product parameter is held by value
    // and stays valid through the call.
    dataProvider->onSpecialOfferBought(product);
    ThanksPopup::sayThanks(nullptr);
}
