#pragma once

#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pDataProvider.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <memory>
#include <utility>
#include <vector>

class StoreF2pCommonElement;

/// What the store frame's back button and power-up counters tell their screen.
class StoreF2pCommonElementListener {
public:
    virtual ~StoreF2pCommonElementListener() = default;
    virtual void onBackPressed(StoreF2pCommonElement* element) = 0;
    /// 3 hints, 4 bombs, 5 balloons, 6 teleports.
    virtual void onPowerupCounterPressed(StoreF2pCommonElement* element, int32_t id) = 0;
};

/// Keeps power-up counters current while it is in the tree.
class PowerupsAmountListener : public BaseElement, public PurchaseHelper::PurchaseAmountChangedDelegate {
public:
    using Entries = std::vector<std::pair<BaseElement*, ZString*>>;

    const char* className() const override { return "PowerupsAmountListener"; }
    PowerupsAmountListener* initWith(const Entries& entries);
    void dealloc() override;
    void onAmountChanged(ZString* itemId, int32_t amount) override;

private:
    Entries entries;
};

/// The frame of every store screen: background, status bar (coins, energy), back button and the four
/// power-up counters along the bottom.
class StoreF2pCommonElement : public BaseElement, public ButtonDelegate {
public:
    enum : int32_t { kBackButton = 1, kHints = 3, kBombs = 4, kBalloons = 5, kTeleports = 6 };

    const char* className() const override { return "StoreF2pCommonElement"; }
    StoreF2pCommonElement* initWith(StoreF2pCommonElementListener* listener,
                                    std::shared_ptr<StoreF2pDataProvider> dataProvider);
    void onButtonPressed(int32_t buttonId) override;

    BaseElement* getBackButton() const { return backButton; }
    BaseElement* getCounterRow() const { return counterRow; }

private:
    StoreF2pCommonElementListener* listener = nullptr;
    std::shared_ptr<StoreF2pDataProvider> dataProvider;
    BaseElement* backButton = nullptr;
    BaseElement* counterRow = nullptr;
};

/// The tiled store background covering the screen (the sponsor's picture is not downloaded in this build).
BaseElement* createStoreBackground(bool sponsored);
/// The four counters, with the listener that keeps them current, added to the row.
void addPowerupCounters(BaseElement* row, ButtonDelegate* delegate);
/// The category title ribbon around the text.
BaseElement* createCategoryTitle(ZString* text);
/// A power-ups section title.
BaseElement* createSubcategoryTitle(const StoreF2pSubcategory& subcategory);
