/*
 * Serves the catalogue's products and the lists of those on sale, and relays events between the
 * special offers manager and the store's listeners. The constructor takes the parser's lists,
 * attaches the sales already active and then works out hint bonuses, which depend on those sales.
 * Later the manager's notices arrive through the overloads that take a manager pointer; they
 * update the on-sale lists where needed before tellListeners runs, so listeners read current
 * lists. Purchases go the other way, from markSaleBought and the one-argument overloads to the
 * manager.
 */
#include "game/store/StoreF2pDefaultDataProvider.h"

#include "game/shell/PurchaseHelper.h"
#include "game/store/RunningPersonalOffer.h"
#include "game/store/StoreF2pXmlParser.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace {

constexpr int32_t kMainCategory = 5;
constexpr int32_t kSpecialOffersCategory = 1;

// Any non-zero amount of the item named by the action counts as owned.
bool isOwned(const std::string& action)
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(action.c_str())) != 0;
}

bool matches(const StoreF2pCoinsProduct& product, const StoreF2pSale& sale)
{
    return product.getAction() == sale.getAction();
}

bool matches(const StoreF2pPowerupProduct& product, const StoreF2pSale& sale)
{
    return product.getAction() == sale.getAction();
}

// An owned customization never matches, so a sale on it is neither attached nor counted among the
// offers.
bool matches(const StoreF2pCustomizationProduct& product, const StoreF2pSale& sale)
{
    return product.getAction() == sale.getAction() && !isOwned(product.getAction());
}

/// Attaches the sale to the list's first matching product and lists that product on sale.
template <class Product>
bool putOnSale(const std::vector<std::shared_ptr<Product>>& products, std::vector<std::shared_ptr<Product>>& onSale,
    const std::shared_ptr<StoreF2pSale>& sale)
{
    for (const auto& product : products) {
        if (matches(*product, *sale)) {
            product->setSale(sale);
            onSale.push_back(product);
            return true;
        }
    }
    return false;
}

// Compares sale pointers, not actions, so a product listed for another sale object stays. The
// removed product keeps its finished sale, whose own isActive then decides the count and cost
// shown.
template <class Product>
void removeSale(std::vector<std::shared_ptr<Product>>& onSale, const std::shared_ptr<StoreF2pSale>& sale)
{
    onSale.erase(std::remove_if(onSale.begin(), onSale.end(), [&](const auto& product) { return product->getSale() == sale; }),
        onSale.end());
}

} // namespace

StoreF2pDefaultDataProvider::StoreF2pDefaultDataProvider(std::shared_ptr<StoreF2pXmlParser> catalogue)
    : parser(std::move(catalogue))
    , categories(parser->getCategories())
    , coinsProducts(parser->getCoinsProducts())
    , powerupProducts(parser->getPowerupProducts())
    , customizationProducts(parser->getCustomizationProducts())
    , manager(std::make_shared<StoreF2pSpecialOffersManager>(*parser))
{
    auto main = std::make_shared<StoreF2pCategory>();
    main->icon = -1;
    main->type = kMainCategory;
    // Slots 5 and 1 overwrite whatever the parser put there. The special offers category comes
    // from the manager, so it can be fetched only once the manager exists.
    categories[kMainCategory] = main;
    manager->addListener(this);
    categories[kSpecialOffersCategory] = manager->getSpecialOffersCategory();
    for (const auto& sale : manager->getActiveSales())
        attachAtConstruction(sale);
    setHintBonuses();
}

// The manager was given a raw pointer to this provider, so it has to let go of it before the
// provider is gone.
StoreF2pDefaultDataProvider::~StoreF2pDefaultDataProvider()
{
    manager->removeListener(this);
}

void StoreF2pDefaultDataProvider::attachAtConstruction(const std::shared_ptr<StoreF2pSale>& sale)
{
    if (!putOnSale(coinsProducts, coinsOnSale, sale) && !putOnSale(powerupProducts, powerupsOnSale, sale))
        putOnSale(customizationProducts, customizationOnSale, sale);
}

// Example: a smallest pack of 10 hints for 100 coins sets a unit price of 10, so a pack of 50 for
// 400 gets 50 - 400 / 10 = 10 bonus hints. The smallest pack is chosen by its actual count, but
// the unit price uses its count and cost without the sale, so a discount on that pack does not
// lower the price the others are measured by.
void StoreF2pDefaultDataProvider::setHintBonuses()
{
    std::vector<std::shared_ptr<StoreF2pPowerupProduct>> hints;
    std::copy_if(powerupProducts.begin(), powerupProducts.end(), std::back_inserter(hints),
        [](const auto& product) { return product->getAction().rfind("hints", 0) == 0; });
    std::stable_sort(hints.begin(), hints.end(),
        [](const auto& a, const auto& b) { return a->getActualCount() < b->getActualCount(); });
    // a smallest pack of no hints has no unit price: the last good one stays
    if (hints.size() < 2 || hints.front()->getCount() < 1)
        return;
    hintUnitPrice = static_cast<double>(hints.front()->getCost()) / hints.front()->getCount();
    for (size_t i = 1; i < hints.size(); ++i) {
        const double bonus = hints[i]->getActualCount() - hints[i]->getActualCost() / hintUnitPrice;
        // A gain below one whole hint sets nothing, and a NaN from a zero unit price fails this
        // comparison as well.
        if (bonus >= 1.0)
            hints[i]->setBonusCount(storeBonusOf(bonus));
    }
}

const StoreF2pDataProvider::Subcategories& StoreF2pDefaultDataProvider::getPowerupSubcategories() const
{
    return parser->getPowerupSubcategories();
}

const StoreF2pDataProvider::Subcategories& StoreF2pDefaultDataProvider::getCustomizationSubcategories() const
{
    return parser->getCustomizationSubcategories();
}

const std::vector<std::shared_ptr<StoreF2pSponsorshipProduct>>& StoreF2pDefaultDataProvider::getSpecialOffers() const
{
    return manager->getSpecialOffers();
}

std::shared_ptr<StoreF2pRoyalBundleProduct> StoreF2pDefaultDataProvider::getRoyalBundleProduct() const
{
    return manager->getRoyalBundleProduct();
}

bool StoreF2pDefaultDataProvider::isSponsorshipActive() const
{
    return manager->isSponsorshipActive();
}

std::shared_ptr<StoreF2pCategory> StoreF2pDefaultDataProvider::getCategory(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(categories.size()))
        return nullptr;
    return categories[static_cast<size_t>(index)];
}

void StoreF2pDefaultDataProvider::markSaleBought(const std::shared_ptr<StoreF2pCoinsProduct>& product)
{
    manager->consumeSale(product->getSale());
}

void StoreF2pDefaultDataProvider::markSaleBought(const std::shared_ptr<StoreF2pPowerupProduct>& product)
{
    manager->consumeSale(product->getSale());
}

void StoreF2pDefaultDataProvider::markSaleBought(const std::shared_ptr<StoreF2pCustomizationProduct>& product)
{
    // The product leaves the list, found by action, before its sale is consumed, so a count read
    // from then on no longer includes it.
    const auto found = std::find_if(customizationOnSale.begin(), customizationOnSale.end(),
        [&](const auto& onSale) { return onSale->getAction() == product->getAction(); });
    if (found != customizationOnSale.end())
        customizationOnSale.erase(found);
    manager->consumeSale(product->getSale());
}

void StoreF2pDefaultDataProvider::onRoyalBundleBought(const std::shared_ptr<StoreF2pRoyalBundleProduct>& product)
{
    manager->onRoyalBundleBought(product);
}

void StoreF2pDefaultDataProvider::onSpecialOfferBought(const std::shared_ptr<StoreF2pSponsorshipProduct>& offer)
{
    manager->onSpecialOfferBought(offer);
}

// Example: one coins pack and two customizations on sale, a running sponsorship with one offer and
// a shown royal bundle make 3 + 1 + 1 = 5.
int32_t StoreF2pDefaultDataProvider::getSpecialOffersCount() const
{
    // a running personal offer takes the whole special-offers list
    const auto personalOffer = NX3::Services::instance()->get<RunningPersonalOffer>();
    if (personalOffer && personalOffer->isOnSale())
        return 1;
    size_t offers = coinsOnSale.size() + powerupsOnSale.size() + customizationOnSale.size();
    if (manager->isSponsorshipActive())
        offers += manager->getSpecialOffers().size();
    return static_cast<int32_t>(offers) + (isRoyalBundleOfferShown() ? 1 : 0);
}

template <class Call>
void StoreF2pDefaultDataProvider::tellListeners(Call call)
{
    // Looping over a copy lets a listener add or remove listeners from inside its call without
    // invalidating the iteration.
    const std::set<StoreF2pDataProviderListener*> copy = listeners;
    for (StoreF2pDataProviderListener* listener : copy) {
        call(listener);
        // Counted afresh for each listener, since the call just made may have changed what is on
        // offer.
        listener->onSpecialOffersCountChanged(this, getSpecialOffersCount());
    }
}

void StoreF2pDefaultDataProvider::onSaleStarted(StoreF2pSpecialOffersManager*, std::shared_ptr<StoreF2pSale> sale)
{
    // All three lists are tried here, whereas at construction the first list with a match ends the
    // search.
    putOnSale(coinsProducts, coinsOnSale, sale);
    putOnSale(powerupProducts, powerupsOnSale, sale);
    putOnSale(customizationProducts, customizationOnSale, sale);
    tellListeners([&](StoreF2pDataProviderListener* listener) { listener->onSaleStarted(this, sale); });
}

void StoreF2pDefaultDataProvider::onSaleFinished(StoreF2pSpecialOffersManager*, std::shared_ptr<StoreF2pSale> sale)
{
    removeSale(coinsOnSale, sale);
    removeSale(powerupsOnSale, sale);
    removeSale(customizationOnSale, sale);
    tellListeners([&](StoreF2pDataProviderListener* listener) { listener->onSaleFinished(this, sale); });
}

void StoreF2pDefaultDataProvider::onSpecialOfferBought(
    StoreF2pSpecialOffersManager*, std::shared_ptr<StoreF2pSponsorshipProduct> offer)
{
    tellListeners([&](StoreF2pDataProviderListener* listener) { listener->onSpecialOfferBought(this, offer); });
}

void StoreF2pDefaultDataProvider::onRoyalBundleBought(
    StoreF2pSpecialOffersManager*, std::shared_ptr<StoreF2pRoyalBundleProduct> product)
{
    // Drops every listed customization the player now owns, so the count sent along with the
    // notice leaves them out.
    customizationOnSale.erase(std::remove_if(customizationOnSale.begin(), customizationOnSale.end(),
                                  [](const auto& onSale) { return isOwned(onSale->getAction()); }),
        customizationOnSale.end());
    tellListeners([&](StoreF2pDataProviderListener* listener) { listener->onRoyalBundleBought(this, product); });
}
