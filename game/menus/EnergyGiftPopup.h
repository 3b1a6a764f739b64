#pragma once

#include "game/menus/CommonGiftPopup.h"

namespace mok2 {

/// Energy given away: the gift title with the glowing full-energy icon and the count.
class EnergyGiftPopup : public CommonGiftPopup {
public:
    static EnergyGiftPopup* alloc() { return new EnergyGiftPopup(); }
    const char* className() const override { return "EnergyGiftPopup"; }

    using CommonGiftPopup::initWith;
    EnergyGiftPopup* initWith(int32_t count);

private:
    EnergyGiftPopup() = default;
};

} // namespace mok2
