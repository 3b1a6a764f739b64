#pragma once

#include "game/menus/SalePopup.h"
#include "game/store/screen/StoreF2pButtonListeners.h"
#include "game/store/screen/StoreF2pHandleStrategies.h"

#include <memory>

class StoreF2pDefaultDataProvider;

// The map's target sales, one popup each. Opening the coins, finger-trace or hat popup starts its catalogue sale
// for a day from now; the coins and hat popups also sell the product on the spot (button 2).

/// A coins pack on sale, bought for real money in place: the sale's count is added, the sale consumed, thanks
/// said and the popup hidden; a failure is reported and the popup stays.
class CoinsSalePopup : public SalePopup, public StoreF2pCoinsButtonListener {
public:
    static constexpr int32_t kSaleId = 2;

    static CoinsSalePopup* alloc() { return new CoinsSalePopup(); }
    const char* className() const override { return "CoinsSalePopup"; }
    CoinsSalePopup* initWithDelegate(SalePopupDelegate* delegate);

    void onCoinsButtonPressed(StoreF2pCoinsButton*, std::shared_ptr<StoreF2pCoinsProduct>) override;

    const std::shared_ptr<StoreF2pCoinsProduct>& getProduct() const { return product; }

protected:
    ~CoinsSalePopup() override;
    void buyProduct() override;

private:
    CoinsSalePopup() = default;

    std::shared_ptr<StoreF2pCoinsProduct> product;
    std::shared_ptr<StoreF2pDefaultDataProvider> dataProvider;
    std::unique_ptr<StoreF2pCoinsHandleStrategy> strategy;
};

/// A finger trace on sale: its picture in a preview frame.
class FingertraceSalePopup : public SalePopup {
public:
    static constexpr int32_t kSaleId = 7;

    static FingertraceSalePopup* alloc() { return new FingertraceSalePopup(); }
    const char* className() const override { return "FingertraceSalePopup"; }
    FingertraceSalePopup* initWithDelegate(SalePopupDelegate* delegate);

private:
    FingertraceSalePopup() = default;
};

/// A hat on sale, bought with coins in place and worn at once.
class HatSalePopup : public SalePopup, public StoreF2pCustomizationButtonListener {
public:
    static constexpr int32_t kSaleId = 8;

    static HatSalePopup* alloc() { return new HatSalePopup(); }
    const char* className() const override { return "HatSalePopup"; }
    HatSalePopup* initWithDelegate(SalePopupDelegate* delegate);

    void onCustomizationButtonPressed(StoreF2pCustomizationButton*,
                                      std::shared_ptr<StoreF2pCustomizationProduct>) override;

    const std::shared_ptr<StoreF2pCustomizationProduct>& getProduct() const { return product; }

protected:
    /// Spends the sale's cost (never below 0) and wears the hat; short of coins, asks for the coins store.
    /// The popup hides either way.
    void buyProduct() override;

private:
    HatSalePopup() = default;

    std::shared_ptr<StoreF2pCustomizationProduct> product;
};

/// A power-up the player ran out of (kind 2 balloons, 3 hints, 4 teleports, 5 bombs); starts no sale.
class PowerupSalePopup : public SalePopup {
public:
    static PowerupSalePopup* alloc() { return new PowerupSalePopup(); }
    const char* className() const override { return "PowerupSalePopup"; }
    /// Another kind gives a popup without frame, texts or buttons.
    PowerupSalePopup* initWithDelegate(SalePopupDelegate* delegate, int32_t kind);

    int32_t getKind() const { return kind; }

private:
    PowerupSalePopup() = default;

    int32_t kind = 0;
};
