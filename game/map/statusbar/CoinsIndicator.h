#pragma once

#include "game/shell/PurchaseHelper.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class AnimatedMoney;
class ButtonDelegate;
class HorizontallyStretchableImage;
class Image;

/// The coin icon and the animated coin count; on the map also a plate with a plus that works
/// as a button. Listens to the counters from creation to dealloc.
class CoinsIndicator : public BaseElement, public PurchaseHelper::PurchaseAmountChangedDelegate {
public:
    /// Constructed, count 1, not initialised.
    static CoinsIndicator* alloc();

    const char* className() const override { return "CoinsIndicator"; }
    void dealloc() override;
    /// buttonId -1 or no delegate: no plate, plus or button.
    virtual CoinsIndicator* initWithBidDelegate(int32_t buttonId, ButtonDelegate* delegate);
    /// Every counter change, whatever the item: the count animates to the balance.
    void onAmountChanged(ZString* itemId, int32_t amount) override;
    /// Shows amount coins fewer at once, so that reward coins visibly arrive later.
    void holdBackCoins(int32_t amount);
    /// Lets the held coins count up into the display.
    void releaseHeldCoins();
    /// The plate and the indicator follow the count's width.
    void fitBackground();

    AnimatedMoney* money = nullptr;
    HorizontallyStretchableImage* plate = nullptr;
    Image* icon = nullptr;
    int32_t heldBack = 0;

protected:
    CoinsIndicator() = default;

private:
    /// The number shown, or the one a running change ends on.
    int32_t shownCoins();
};
