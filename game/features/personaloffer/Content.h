#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>
#include <memory>

namespace mok2::personaloffer {

class Product;

/// One offer as the popup and the store's list show it: its background, the
/// savings ribbon, the coins and hints it gives, a caption and the buy button with
/// the price, laid out by the product's art. A press anywhere on it buys.
class Content : public BaseElement, public ButtonDelegate {
public:
    /// Constructed, count 1, not initialised.
    static Content* alloc() { return new Content(); }
    const char* className() const override { return "Content"; }
    /// Initialises the element anew and builds it for the product (nothing without one).
    Content* setProduct(std::shared_ptr<Product> product);
    void setPurchaseCallback(std::function<void()> callback) { purchase = std::move(callback); }
    /// Calls the purchase callback when one is set.
    void onBuyPressed();
    void onButtonPressed(int32_t buttonId) override;
    const std::shared_ptr<Product>& getProduct() const { return product; }

private:
    void rebuild();

    std::shared_ptr<Product> product;
    std::function<void()> purchase;
};

} // namespace mok2::personaloffer
