#pragma once

#include "nxkit/core/Clock.h"

#include <cstdint>
#include <functional>
#include <list>

/// The energy model's values, in one place.
struct EnergyModelDef {
    /// −1 makes energy unlimited.
    int32_t maxPool = 30;
    /// Time refills energy up to this level.
    int32_t refuelLevel = 30;
    /// Seconds per refilled unit.
    int32_t refuelSpeed = 600;
    /// The first run starts with this much, above the pool.
    int32_t firstRunEnergy = 50;
};

inline constexpr EnergyModelDef energyModel{};

/// The energy pool: the current energy ("ENERGY_CURRENT"), the pool size
/// ("ENERGY_MAX_POOL", −1 unlimited), the level time refills up to ("ENERGY_REFUEL_LEVEL"),
/// the seconds per unit ("ENERGY_REFUEL_SPEED") and when the last unit came
/// ("ENERGY_TIMESTAMP"). Owning "hat4" makes energy unlimited too. Main thread only.
class EnergyHelper {
public:
    /// Told the current energy after every change.
    class EnergyChangedDelegate {
    public:
        virtual ~EnergyChangedDelegate() = default;
        virtual void energyChanged(int32_t energy) = 0;
    };

    /// A stored value below 0 reads as 0.
    static int32_t getCurrentEnergy();
    static int32_t getMaxPool();
    static bool isUnlimited();
    /// Grows or shrinks the pool, never below 0 (−1 would read as unlimited); nothing while
    /// unlimited. Written with the next preferences write.
    static void changeMaxPool(int32_t delta);
    /// Below 1.
    static bool isEmpty();
    /// Unlimited, or at least the pool.
    static bool isFull();
    /// Resets the pool, refuel level and timestamp; firstRun also the refuel speed
    /// and the starting energy. An unlimited pool stays unlimited: it was bought.
    static void resetEnergy(bool firstRun);
    /// Lowers the current energy to the pool when above it.
    static void clampEnergy();
    /// The per-frame refill step.
    static void update();
    /// One unit for a level; nothing while unlimited, never below 0.
    static void spendEnergyForLevel();
    /// Adds up to the room left in the pool; nothing when there is none.
    static void addEnergy(int32_t amount, int32_t reason);
    /// The current energy up to the pool, unless unlimited.
    static void fillEnergy();
    /// Makes the pool unlimited (−1) and raises the energy to the starting amount
    /// (the first run's, else the pool's default) when below it, with reason 2.
    static void grantUnlimitedEnergy();
    /// What a rewarded video gives: the server's ad configuration, else 5.
    static int32_t getEnergyForVideoAd();
    /// Whole seconds until the next refilled unit.
    static int32_t getSecondsToNextEnergy();

    /// Added at the front; not retained.
    static void addEnergyChangedDelegate(EnergyChangedDelegate* delegate);
    static void removeEnergyChangedDelegate(EnergyChangedDelegate* delegate);
    /// Tells every listener the current energy.
    static void notifyEnergyChanged();

    /// The ad configuration's video energy, installed by that section when it is made
    /// (it lies above the economy); empty means none.
    static inline std::function<int32_t()> videoAdEnergySource;

    /// The wall clock; empty means the system clock (tests set one).
    static inline NX3::SystemClock clock;

private:
    static double now();
    static std::list<EnergyChangedDelegate*>& delegates();
};
