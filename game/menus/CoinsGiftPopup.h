#pragma once

#include "game/menus/CommonGiftPopup.h"

/// Coins given for a gate or a cartoon: the coins icon and their count, under the gift title or a title of the
/// caller's.
class CoinsGiftPopup : public CommonGiftPopup {
public:
    static CoinsGiftPopup* alloc() { return new CoinsGiftPopup(); }
    const char* className() const override { return "CoinsGiftPopup"; }

    using CommonGiftPopup::initWith;
    CoinsGiftPopup* initWith(int32_t count);
    CoinsGiftPopup* initWithTitle(int32_t count, ZString* title);

private:
    CoinsGiftPopup() = default;
};
