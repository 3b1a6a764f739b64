#pragma once

#include "game/level/hud/GiftPopup.h"

#include <cstdint>

class ZString;

/// The announcement of a reward the caller has already granted: a title, the store's gift opening with the
/// reward's icon, its count and an OK button (id 0) that closes the gift and then the popup.
class CommonGiftPopup : public GiftPopup {
public:
    /// Constructed, count 1, not initialised.
    static CommonGiftPopup* alloc() { return new CommonGiftPopup(); }

    const char* className() const override { return "CommonGiftPopup"; }

    using Mok2Popup::initWith;
    /// icon may be null; count −1 shows none. The popup, not shown.
    CommonGiftPopup* initWith(ZString* title, BaseElement* icon, int32_t count);

    /// The count's label, null when none is shown.
    BaseElement* getCountLabel() const { return countLabel; }
    BaseElement* getIcon() const { return icon; }

    /// The menu strings of the gift title and the OK caption.
    static constexpr int32_t kTitleText = 205;
    static constexpr int32_t kOkText = 206;

protected:
    CommonGiftPopup() = default;

private:
    BaseElement* countLabel = nullptr;
    BaseElement* icon = nullptr;
};
