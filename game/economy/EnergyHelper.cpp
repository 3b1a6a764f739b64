/*
 * Reads the energy state from the preferences on every call. isEmpty looks at the stored count
 * alone and does not ask isUnlimited.
 */
#include "game/economy/EnergyHelper.h"

#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"

int32_t EnergyHelper::getCurrentEnergy()
{
    return readPrefsInt(ENERGY_CURRENT);
}

bool EnergyHelper::isUnlimited()
{
    return !readPrefsBool(PREFS_ENERGY_ENABLED);
}

bool EnergyHelper::isEmpty()
{
    return getCurrentEnergy() <= 0;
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
