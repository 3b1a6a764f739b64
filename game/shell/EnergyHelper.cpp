/*
 * Runs an energy pool that refills with time and keeps its lasting state in preferences, read
 * afresh on each call. Elapsed time earns units only up to the refuel level, while addEnergy is
 * bounded by the pool size. Unlimited energy stops both spending and the timed refill. Changes to
 * the energy are stored first and then told to the listeners; without a Preferences instance,
 * reads give their fallbacks and writes are dropped.
 */
#include "game/shell/EnergyHelper.h"

#include "game/shell/EconomyEvents.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTimeRefill = 2;
constexpr int32_t kDefaultVideoAdEnergy = 5;

ZString* maxPoolKey()
{
    // kept for the life of the process, like the preference key table
    static ZString* key = [] {
        ZString* text = ZString::createWithUtf8("ENERGY_MAX_POOL");
        text->retain();
        return text;
    }();
    return key;
}

int32_t readInt(ZString* key, int32_t fallback)
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getIntForKey(key, fallback) : fallback;
}

void writeInt(ZString* key, int32_t value)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setIntForKey(value, key, false);
}

double readTimestamp()
{
    Preferences* preferences = Preferences::instance;
    return preferences ? preferences->getDoubleForKey(ENERGY_TIMESTAMP, 0.0) : 0.0;
}

void writeTimestamp(double seconds)
{
    if (Preferences* preferences = Preferences::instance)
        preferences->setDoubleForKey(seconds, ENERGY_TIMESTAMP, false);
}

int32_t refuelLevel()
{
    return readInt(ENERGY_REFUEL_LEVEL, energyModel.refuelLevel);
}

int32_t refuelSpeed()
{
    return readInt(ENERGY_REFUEL_SPEED, energyModel.refuelSpeed);
}

void setCurrentEnergy(int32_t energy)
{
    // Must come before the notification, which reads the energy back from the preferences.
    writeInt(ENERGY_CURRENT, energy);
    EnergyHelper::notifyEnergyChanged();
}

void postEnergyAdded(int32_t added, int32_t reason)
{
    NX3::getEventBus()->post(mok2::events::EnergyAdded{added, EnergyHelper::getMaxPool(), reason});
}

} // namespace

double EnergyHelper::now()
{
    return clock ? clock() : NX3::systemSeconds();
}

std::list<EnergyHelper::EnergyChangedDelegate*>& EnergyHelper::delegates()
{
    // Built on first use, so a listener can be added while other statics are still being
    // initialised.
    static std::list<EnergyChangedDelegate*> list;
    return list;
}

int32_t EnergyHelper::getCurrentEnergy()
{
    // the game never stores less than 0: a damaged value reads as empty
    return std::max(0, readInt(ENERGY_CURRENT, 0));
}

int32_t EnergyHelper::getMaxPool()
{
    return readInt(maxPoolKey(), energyModel.maxPool);
}

bool EnergyHelper::isUnlimited()
{
    // Owning "hat4" leaves the stored pool size as it was, so getMaxPool can still return 30 while
    // this is true.
    return getMaxPool() == -1 || PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hat4")) != PurchaseHelper::NotOwned;
}

void EnergyHelper::changeMaxPool(int32_t delta)
{
    if (isUnlimited())
        return;
    // Summed in 64 bits so that a large delta cannot overflow before the clamp. The current energy
    // is left alone even when the pool shrinks below it; clampEnergy lowers it.
    const int64_t pool = static_cast<int64_t>(getMaxPool()) + delta;
    writeInt(maxPoolKey(), static_cast<int32_t>(std::clamp<int64_t>(pool, 0, INT32_MAX)));
    notifyEnergyChanged();
}

bool EnergyHelper::isEmpty()
{
    return getCurrentEnergy() < 1;
}

bool EnergyHelper::isFull()
{
    return isUnlimited() || getCurrentEnergy() >= getMaxPool();
}

void EnergyHelper::resetEnergy(bool firstRun)
{
    if (getMaxPool() != -1)
        writeInt(maxPoolKey(), energyModel.maxPool);
    writeInt(ENERGY_REFUEL_LEVEL, energyModel.refuelLevel);
    writeTimestamp(now());
    // A later reset keeps the player's current energy and stored refuel speed.
    if (firstRun) {
        writeInt(ENERGY_REFUEL_SPEED, energyModel.refuelSpeed);
        writeInt(ENERGY_CURRENT, energyModel.firstRunEnergy);
    }
    notifyEnergyChanged();
}

void EnergyHelper::clampEnergy()
{
    const int32_t pool = getMaxPool();
    // The test for a pool of at least 0 keeps the unlimited marker −1 from being taken as a limit.
    if (pool >= 0 && getCurrentEnergy() > pool)
        writeInt(ENERGY_CURRENT, pool);
    notifyEnergyChanged();
}

void EnergyHelper::update()
{
    const double time = now();
    const int32_t current = getCurrentEnergy();
    const int32_t level = refuelLevel();
    const double timestamp = readTimestamp();
    // a stored stamp in the future or not a number restarts the wait from now
    if (isUnlimited() || current >= level || !(time >= timestamp)) {
        // Moving the stamp along while no refill is due makes the wait start when energy falls
        // below the level. Otherwise the time spent full would pay out at once after the first
        // spending.
        writeTimestamp(time);
        return;
    }
    const int32_t speed = refuelSpeed();
    // The speed is a divisor below, so 0 or less must stop here.
    if (speed <= 0)
        return;
    // With a stamp of 1000, a time of 2500 and 600 seconds per unit, 2 whole periods have passed.
    // The stamp moves to 2200, so the remaining 300 seconds count towards the next unit.
    const double periods = std::floor((time - timestamp) / speed);
    if (periods < 1.0)
        return;
    // The minimum is taken as a double, before the conversion, so a very long absence cannot
    // overflow it. 40 periods at energy 10 and level 30 add 20.
    const int32_t added = static_cast<int32_t>(std::min<double>(periods, int64_t {level} - current));
    // Written before the listeners are told, so one that asks for the seconds to the next unit
    // sees the new wait.
    writeTimestamp(timestamp + periods * speed);
    setCurrentEnergy(current + added);
    postEnergyAdded(added, kTimeRefill);
}

void EnergyHelper::spendEnergyForLevel()
{
    if (isUnlimited())
        return;
    const int32_t energy = std::max(0, getCurrentEnergy() - 1);
    // Also written when the energy was already 0; nothing in this class clears the mark.
    if (energy == 0)
        writeInt(ENERGY_WAS_ZERO, 1);
    setCurrentEnergy(energy);
}

void EnergyHelper::addEnergy(int32_t amount, int32_t reason)
{
    // in 64 bits: a stored energy far below 0 would wrap the room
    const int64_t room = int64_t {getMaxPool()} - getCurrentEnergy();
    if (room <= 0 || amount <= 0)
        return;
    // With 28 of 30 and an amount of 5, only 2 are added, and the event reports 2. The first run's
    // 50 in a pool of 30 leaves no room, so nothing is added.
    const int32_t added = static_cast<int32_t>(std::min<int64_t>(amount, room));
    setCurrentEnergy(getCurrentEnergy() + added);
    postEnergyAdded(added, reason);
}

void EnergyHelper::fillEnergy()
{
    // Sets the energy outright and posts no EnergyAdded, unlike addEnergy.
    if (!isUnlimited())
        setCurrentEnergy(getMaxPool());
}

void EnergyHelper::grantUnlimitedEnergy()
{
    writeInt(maxPoolKey(), -1);
    // addEnergy would find no room in a pool of −1, so the top-up is made here
    const int32_t start = isFirstLaunch() ? energyModel.firstRunEnergy : energyModel.maxPool;
    // Energy already at or above the start is kept. After the first launch, 12 rises to 30 and 18
    // is reported as added.
    const int32_t current = getCurrentEnergy();
    if (current >= start) {
        notifyEnergyChanged();
        return;
    }
    setCurrentEnergy(start);
    // reason 2 is never reported, so no report divides by the pool of −1
    postEnergyAdded(start - current, kTimeRefill);
}

int32_t EnergyHelper::getEnergyForVideoAd()
{
    return videoAdEnergySource ? videoAdEnergySource() : kDefaultVideoAdEnergy;
}

int32_t EnergyHelper::getSecondsToNextEnergy()
{
    // A stamp of 1000, a speed of 600 and a time of 1450 give 150. The result is negative while a
    // unit is overdue and update has not yet granted it.
    const double seconds = readTimestamp() + readInt(ENERGY_REFUEL_SPEED, 0) - now();
    // a stored stamp far off or not a number must not overflow the conversion
    return std::isnan(seconds) ? 0 : static_cast<int32_t>(std::clamp<double>(seconds, INT32_MIN, INT32_MAX));
}

void EnergyHelper::addEnergyChangedDelegate(EnergyChangedDelegate* delegate)
{
    // The list holds plain pointers, so a listener must be removed before it is destroyed; one
    // added twice is told twice.
    delegates().push_front(delegate);
}

void EnergyHelper::removeEnergyChangedDelegate(EnergyChangedDelegate* delegate)
{
    delegates().remove(delegate);
}

void EnergyHelper::notifyEnergyChanged()
{
    // a copy: a listener may remove itself while told
    const std::list<EnergyChangedDelegate*> listeners = delegates();
    const int32_t energy = getCurrentEnergy();
    // All listeners get the same value, even if one of them changes the energy. A listener removed
    // by another during this loop is still called from the copy, so it must outlive the loop.
    for (EnergyChangedDelegate* delegate : listeners)
        delegate->energyChanged(energy);
}
