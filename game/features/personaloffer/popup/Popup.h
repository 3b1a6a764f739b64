#pragma once

#include "game/store/screen/StoreF2pPurchaseProvider.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Popup.h"

#include <memory>

namespace mok2::personaloffer {

class Product;

/// The offer popup of one product: the offer's content over a dimmed screen and a
/// close button. A press on the content buys through the store's purchase provider;
/// once the bridge has granted the offer, the popup thanks the player and closes.
class Popup : public ::Popup {
public:
    /// Hears the provider's outcomes for the popup.
    class Listener : public StoreF2pPurchaseProvider<Product>::Listener {
    public:
        explicit Listener(Popup* popup) : popup(popup) {}
        void onProductPurchased(StoreF2pPurchaseProvider<Product>*, std::shared_ptr<Product> product) override;
        void onProductPurchaseCancelled(StoreF2pPurchaseProvider<Product>*, std::shared_ptr<Product>) override { }
        void onProductPurchaseFailed(StoreF2pPurchaseProvider<Product>*, std::shared_ptr<Product>, ZString*) override;

    private:
        Popup* popup = nullptr;
    };

    /// Constructed; the caller owns the one reference.
    static Popup* alloc() { return new Popup(); }
    const char* className() const override { return "mok2::personaloffer::Popup"; }
    using ::Popup::init;
    /// Sized and laid out by the product's art, the content, the close button.
    Popup* init(std::shared_ptr<Product> product);
    const std::shared_ptr<Product>& getProduct() const { return product; }
    /// The content's press: buys the product.
    void buy();

private:
    Popup();

    std::shared_ptr<Product> product;
    Listener listener;
    StoreF2pPurchaseProvider<Product> provider;
};

/// Shows the running offer's popup and reports it (its popup, its showing at the placement).
Popup* showPopup(int32_t placement);

} // namespace mok2::personaloffer
