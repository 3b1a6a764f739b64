/*
 * Builds the offer's content as a store card around the given product and buy callback. The result
 * is autoreleased, so a caller that keeps it must retain it.
 */
#include "game/features/personaloffer/StoreCard.h"

#include "game/features/personaloffer/Content.h"

namespace mok2::personaloffer {

BaseElement* StoreCard::create(const std::shared_ptr<Product>& product, std::function<void()> buy)
{
    auto* content = Content::alloc();
    content->autorelease();
    content->setProduct(product);
    content->setPurchaseCallback(std::move(buy));
    return content;
}

} // namespace mok2::personaloffer
