/*
 * Builds a debug page whose labels read a file-wide map from store product id to visibility
 * number. The first product information event that finds the page alive adds a label for each
 * personal offer and asks the store for that offer's visibility. The fetched and updated events
 * then write their numbers into the same map, where the labels pick them up.
 */
#include "game/features/externalpurchases/DebugSection.h"

#include "game/economy/InAppHelper.h"
#include "game/online/Product.h"
#include "game/shell/EconomyEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/ZString.h"

#include <map>
#include <string>

namespace mok2::externalpurchases {

namespace {

/// The page's state lasts as long as the program, like the page.
std::map<std::string, int32_t> visibilityByProduct;
NX3::Subscription productsInfoPageSubscription;
NX3::Subscription fetchedPageSubscription;
NX3::Subscription updatedPageSubscription;

// Numbers other than 1 and 2 read as "Default", including the 0 an offer holds before the store
// has answered.
const char* visibilityName(int32_t visibility)
{
    if (visibility == 1)
        return "Visible";
    return visibility == 2 ? "Invisible" : "Default";
}

void addProductLabels(mok::debugmenu::Section& section)
{
    for (const auto& product : personaloffer::allProducts()) {
        const std::string id = product->getStoreProductId();
        // Zeroed before the fetch below, so an answer that arrived during that call would not be
        // overwritten.
        visibilityByProduct[id] = 0;
        // The label keeps its own copy of the id and looks the map up whenever its text is asked
        // for, so a later event needs no new label.
        section.addStatusLabel({[id] { return id + ": " + visibilityName(visibilityByProduct[id]); }});
        InAppHelper::instance()->fetchStorePromotionVisibility(ZString::createWithStdString(id));
    }
}

} // namespace

std::shared_ptr<mok::debugmenu::Section> DebugSection::create()
{
    auto section = std::make_shared<mok::debugmenu::Section>("InApp Status");
    const auto bus = NX3::getEventBus();
    // the labels come once, with the first product information; a handler may not end its own subscription
    productsInfoPageSubscription = bus->subscribeVoid<Events::ProductsInfoLoaded>(
        [page = std::weak_ptr<mok::debugmenu::Section>(section), added = false](const Events::ProductsInfoLoaded&) mutable {
            // The handler holds the page weakly and so doesn't keep it alive; once the page is
            // gone, the event does nothing.
            const auto shown = page.lock();
            if (added || !shown)
                return;
            added = true;
            addProductLabels(*shown);
        });
    fetchedPageSubscription = bus->subscribeVoid<Events::ExternalStateFetched>(
        [](const Events::ExternalStateFetched& e) { visibilityByProduct[e.productId] = e.visibility; });
    updatedPageSubscription = bus->subscribeVoid<Events::ExternalStateUpdated>(
        [](const Events::ExternalStateUpdated& e) { visibilityByProduct[e.productId] = e.visibility; });
    return section;
}

} // namespace mok2::externalpurchases
