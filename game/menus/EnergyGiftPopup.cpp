/*
 * Wraps an energy icon, its glow scaled by 1.6 and its picture by 0.8, in the common gift popup.
 */
#include "game/menus/EnergyGiftPopup.h"

#include "game/menus/EnergyIcon.h"
#include "nxbuild_generated/ResourceDefinitions.h"

namespace mok2 {

EnergyGiftPopup* EnergyGiftPopup::initWith(int32_t count)
{
    BaseElement* icon = createEnergyIcon(IMG_STORE_F2P_energy_full_glow, 1.6f, IMG_STORE_F2P_energy_full, 0.8f);
    return CommonGiftPopup::initWith(nullptr, icon, count) ? this : nullptr;
}

} // namespace mok2
