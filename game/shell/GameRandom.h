#pragma once

#include "nxkit/core/ZArray.h"

#include <cstdint>
#include <random>

/// The game's random source: idle timers, animation choices, jitter, candy
/// rain, sound variants, rewards, particles and the framework's draws the
/// program routes here (`seedRunRandomness`), so a run seeded the same way
/// plays the same way. The program seeds it from the run (`--seed`); a
/// process that never seeds it starts all three streams from one seed of
/// the system's entropy.
namespace GameRandom {

/// Seeds the main source and both engines together.
void seed(uint32_t value);
/// 32 random bits.
uint32_t next();
/// Uniform in [0, bound) without modulo bias; 0 when bound is below 2.
uint32_t below(uint32_t bound);
/// The Mersenne Twister behind sound-variant choices.
std::mt19937& variantEngine();
/// The Mersenne Twister behind the balloons' pop order.
std::mt19937& shuffleEngine();

} // namespace GameRandom

/// One element of the array chosen with equal chance; null for an empty one.
template <class T>
T* randomElement(const ZArray<T>* items)
{
    if (!items || items->count() <= 0)
        return nullptr;
    std::uniform_int_distribution<int32_t> pick(0, items->count() - 1);
    return items->objectAtIndex(pick(GameRandom::variantEngine()));
}
