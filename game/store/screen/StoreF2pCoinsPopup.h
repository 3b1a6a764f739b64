#pragma once

#include "game/store/screen/StoreF2pHandleStrategies.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/ui/PopupDelegate.h"

#include <functional>
#include <memory>

/// Offers one coins pack on the spot when coins are short: a message, the pack's card and a buy button. A
/// purchase hides the popup and then calls back; closing it leaves everything as it was.
class StoreF2pCoinsPopup : public Mok2Popup, public PopupDelegate {
public:
    enum : int32_t { kClose = 0, kBuy = 1 };
    using Callback = std::function<void(StoreF2pCoinsPopup*)>;

    /// Constructed, count 1, not initialised.
    static StoreF2pCoinsPopup* alloc() { return new StoreF2pCoinsPopup(); }
    const char* className() const override { return "StoreF2pCoinsPopup"; }
    /// Builds the popup; does not show it.
    StoreF2pCoinsPopup* initWith(std::shared_ptr<StoreF2pCoinsProduct> product,
                                 std::shared_ptr<StoreF2pDataProvider> dataProvider,
                                 std::shared_ptr<StoreF2pCategory> category);
    void setOnPurchased(Callback callback) { onPurchased = std::move(callback); }
    void setOnHidden(Callback callback) { onHidden = std::move(callback); }
    const std::shared_ptr<StoreF2pCoinsProduct>& getProduct() const { return product; }

    void onButtonPressed(int32_t buttonId) override;
    void popupDismissed(Popup* popup) override;
    void popupCustomButtonPressed(Popup*, int32_t) override {}

protected:
    StoreF2pCoinsPopup() = default;
    ~StoreF2pCoinsPopup() override;

private:
    using Mok2Popup::initWith;
    void build();

    StoreF2pCoinsHandleStrategy* strategy = nullptr;
    std::shared_ptr<StoreF2pCategory> category;
    std::shared_ptr<StoreF2pCoinsProduct> product;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    Callback onPurchased;
    Callback onHidden;
};
