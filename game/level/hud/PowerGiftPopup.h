#pragma once

#include "game/level/hud/GiftPopup.h"

#include <cstdint>

/// The gift popup that gives a power-up (kinds 2 balloons, 3 hints, 4 teleports, 5 bombs): the store's gift
/// opening with the power-up's icon, its text and a confirm button (id 1), whose answer the delegate gives.
class PowerGiftPopup : public GiftPopup {
public:
    /// Constructed, count 1, not initialised.
    static PowerGiftPopup* alloc() { return new PowerGiftPopup(); }
    /// Allocated, autoreleased and initialised; null for a kind outside 2 to 5.
    static PowerGiftPopup* create(int32_t kind);

    const char* className() const override { return "PowerGiftPopup"; }

    using Mok2Popup::initWith;
    /// Null for a kind outside 2 to 5 (the caller autoreleased the popup first); else the popup, not shown.
    PowerGiftPopup* initWith(int32_t kind);
    int32_t getKind() const { return kind; }

    static constexpr int32_t kConfirmButtonId = 1;

private:
    PowerGiftPopup() = default;
    int32_t kind = 0;
};
