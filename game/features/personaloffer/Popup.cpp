/*
 * Builds the popup in two steps: alloc constructs it, then init keeps the product and takes the
 * title from it, empty for a null product.
 */
#include "game/features/personaloffer/Popup.h"

#include "game/features/personaloffer/Product.h"

namespace mok2::personaloffer {

Popup* Popup::alloc()
{
    return new Popup();
}

Popup* Popup::init(Popup* popup, std::shared_ptr<Product> product)
{
    popup->product = std::move(product);
    popup->initWithTitle(popup->product ? popup->product->getTitle().c_str() : "");
    return popup;
}

} // namespace mok2::personaloffer
