/*
 * Keeps the store's sales, sponsored offers and royal bundle current and tells registered
 * listeners when they change. The constructor takes the catalogue lists from the parser, sharing
 * the sale objects with it, and splits the sales into activeSales and waitingSales. From then on
 * the frame tick drives check(), which moves sales between the two lists as isActive() changes,
 * while the purchase methods mark what was bought and take it out. Listeners are called directly,
 * so their work is done before the reporting method returns.
 */
#include "game/store/StoreF2pSpecialOffersManager.h"

#include "game/banners/SponsorshipManager.h"
#include "game/economy/InAppHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/widgets/TimerElement.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/text/TextResources.h"

#include <algorithm>

namespace {

constexpr int32_t kStoreF2pSpecialOffersManagerSpecialOffersCategory = 1;
constexpr int32_t kSponsoredIcon = 7;

std::string menuText(int32_t id)
{
    ZString* text = TextResources::findString(ResourceId(STR_MENU, id));
    return text ? text->getUtf8String() : std::string();
}

} // namespace

std::string StoreF2pRoyalBundleProduct::getPrice() const
{
    ZString* id = ZString::createWithUtf8(storeId.c_str());
    // Both the product data and its localized price can be null; either case falls through to the
    // default price.
    if (ProductData* data = InAppHelper::instance()->getProductData(id); data && data->localizedPrice)
        return data->localizedPrice->getUtf8String();
    ZString* fallback = InAppHelper::getDefaultPrice(id);
    return fallback ? fallback->getUtf8String() : std::string();
}

std::string StoreF2pRoyalBundleProduct::getTitle() const
{
    return menuText(titleText);
}

std::string StoreF2pRoyalBundleProduct::getDescription() const
{
    return menuText(descriptionText);
}

bool isRoyalBundleOfferShown()
{
    return isRoyalBundleAvailable() && !isRoyalBundleBought();
}

StoreF2pSpecialOffersManager::StoreF2pSpecialOffersManager(const StoreF2pXmlParser& parser)
    : enableableSales(parser.getEnableableSales())
    , regularSales(parser.getRegularSales())
    , royalBundle(std::make_shared<StoreF2pRoyalBundleProduct>())
    , specialOffersCategory(std::make_shared<StoreF2pCategory>())
{
    royalBundle->storeId = PurchaseHelper::makeItemId("royalbundle")->getUtf8String();
    // Availability is tested once, here. Afterwards the list only shrinks, through
    // onSpecialOfferBought().
    for (const auto& offer : parser.getSpecialOffers()) {
        if (offer->isAvailable())
            specialOffers.push_back(offer);
    }
    specialOffersCategory->type = kStoreF2pSpecialOffersManagerSpecialOffersCategory;
    const SponsorshipManager* sponsorship = SponsorshipManager::instance();
    // The answer is stored, so a sponsorship that begins or ends later is not picked up by this
    // manager.
    sponsored = sponsorship->isSponsorshipActive() && sponsorship->storeImagesExist();
    if (sponsored) {
        specialOffersCategory->icon = kSponsoredIcon;
        specialOffersCategory->names = sponsorship->currentSponsorship()->texts;
    } else {
        const auto names = parser.getStrings().find("STORE_CATEGORY_SPECIAL_OFFERS");
        if (names != parser.getStrings().end())
            specialOffersCategory->names = names->second;
    }
    // A sale that is not active now goes to waitingSales whatever the reason, so that check() can
    // start it later. Regular sales come before enableable ones in both lists.
    auto sort = [this](const std::shared_ptr<StoreF2pSale>& sale) {
        (sale->isActive() ? activeSales : waitingSales).push_back(sale);
    };
    std::for_each(regularSales.begin(), regularSales.end(), sort);
    std::for_each(enableableSales.begin(), enableableSales.end(), sort);
    // Registered last, so that a tick finds both sale lists filled. The destructor must undo this,
    // or the registry would keep a pointer to a dead object.
    UpdateTickProvider::addListener(this);
}

std::vector<std::string> StoreF2pSpecialOffersManager::getSpecialOfferImages(int32_t resolutionClass) const
{
    std::vector<std::string> names;
    for (const auto& offer : specialOffers)
        names.push_back(StoreHelper::getSpecialOfferImageFileName(offer->getImage(), resolutionClass));
    return names;
}

StoreF2pSpecialOffersManager::~StoreF2pSpecialOffersManager()
{
    UpdateTickProvider::removeListener(this);
}

template <class Call>
void StoreF2pSpecialOffersManager::tellListeners(Call call)
{
    // a copy: listeners may come and go while told
    const std::set<StoreF2pSpecialOffersManagerListener*> copy = listeners;
    for (StoreF2pSpecialOffersManagerListener* listener : copy)
        call(listener);
}

void StoreF2pSpecialOffersManager::onUpdateTick(float seconds)
{
    tickAccumulator += seconds;
    if (tickAccumulator < 1.0f)
        return;
    // The part above one second is dropped, not carried over. With one manager, frames of 0.3 s
    // reach 1.2 on the fourth, check, and start again from 0, so the checks come 1.2 s apart.
    tickAccumulator = 0.0f;
    check();
}

void StoreF2pSpecialOffersManager::check()
{
    std::vector<std::shared_ptr<StoreF2pSale>> stillActive;
    std::vector<std::shared_ptr<StoreF2pSale>> finished;
    for (const auto& sale : activeSales)
        (sale->isActive() ? stillActive : finished).push_back(sale);
    for (const auto& sale : finished)
        tellListeners([&](StoreF2pSpecialOffersManagerListener* listener) { listener->onSaleFinished(this, sale); });
    std::vector<std::shared_ptr<StoreF2pSale>> started;
    std::vector<std::shared_ptr<StoreF2pSale>> stillWaiting;
    for (const auto& sale : waitingSales)
        (sale->isActive() ? started : stillWaiting).push_back(sale);
    for (const auto& sale : started)
        tellListeners([&](StoreF2pSpecialOffersManagerListener* listener) { listener->onSaleStarted(this, sale); });
    activeSales = std::move(stillActive);
    activeSales.insert(activeSales.end(), started.begin(), started.end());
    // Finished sales go back to waiting instead of being dropped, so one whose isActive() turns
    // true again is reported as started by a later check. They are placed ahead of those that were
    // already waiting.
    waitingSales = std::move(finished);
    waitingSales.insert(waitingSales.end(), stillWaiting.begin(), stillWaiting.end());
}

void StoreF2pSpecialOffersManager::consumeSale(const std::shared_ptr<StoreF2pSale>& sale)
{
    if (!sale || !sale->isActive())
        return;
    sale->markBought();
    // This method reports the finish itself, so the sale leaves activeSales first; otherwise
    // check() could sort it out of that list and report it again. Unlike a sale that check() finds
    // finished, it is not added to waitingSales.
    activeSales.erase(std::remove(activeSales.begin(), activeSales.end(), sale), activeSales.end());
    tellListeners([&](StoreF2pSpecialOffersManagerListener* listener) { listener->onSaleFinished(this, sale); });
}

void StoreF2pSpecialOffersManager::onSpecialOfferBought(const std::shared_ptr<StoreF2pSponsorshipProduct>& offer)
{
    if (!offer || !offer->isAvailable())
        return;
    offer->markBought();
    specialOffers.erase(std::remove(specialOffers.begin(), specialOffers.end(), offer), specialOffers.end());
    tellListeners([&](StoreF2pSpecialOffersManagerListener* listener) { listener->onSpecialOfferBought(this, offer); });
}

void StoreF2pSpecialOffersManager::onRoyalBundleBought(const std::shared_ptr<StoreF2pRoyalBundleProduct>& product)
{
    // Only passes the news on. The manager keeps no bought state for the bundle;
    // isRoyalBundleOfferShown() asks for it anew on each call.
    tellListeners([&](StoreF2pSpecialOffersManagerListener* listener) { listener->onRoyalBundleBought(this, product); });
}

void StoreF2pSpecialOffersManager::enableSale(const std::shared_ptr<StoreF2pEnableableSale>& sale, int64_t start, int64_t finish)
{
    // The sale must not be null, as it is used at once. No listener is told from here.
    sale->enable(start, finish);
    activeSales.push_back(sale);
}

void StoreF2pSpecialOffersManager::enableSale(const std::shared_ptr<StoreF2pEnableableSale>& sale, int64_t duration)
{
    const int64_t now = TimerElement::now();
    // With now at 1000 and a duration of 3600, the window runs from 1000 to 4600.
    enableSale(sale, now, now + duration);
}
