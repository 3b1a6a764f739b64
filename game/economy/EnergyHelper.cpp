#include "game/economy/EnergyHelper.h"

#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"

int32_t EnergyHelper::getCurrentEnergy()
{
    return readPrefsInt(ENERGY_CURRENT);
}

void EnergyHelper::resetEnergy(bool /*firstRun*/)
{
}

void EnergyHelper::clampEnergy()
{
}

void EnergyHelper::update()
{
}
