/*
 * Tells the store whether the running offer can be sold and builds its card. The running product
 * is looked up afresh on each isOnSale call, while create uses whichever product it is given.
 */
#include "game/features/personaloffer/StoreOffer.h"

#include "game/features/personaloffer/Content.h"
#include "game/online/Product.h"

namespace mok2::personaloffer {

bool StoreOffer::isOnSale() const
{
    const auto product = currentProduct();
    // No running product means nothing on sale.
    return product && isOfferAvailable(*product);
}

BaseElement* StoreOffer::create(const std::shared_ptr<Product>& product, std::function<void()> buy)
{
    auto* content = Content::alloc();
    content->autorelease();
    content->setProduct(product);
    content->setPurchaseCallback(std::move(buy));
    return content;
}

} // namespace mok2::personaloffer
