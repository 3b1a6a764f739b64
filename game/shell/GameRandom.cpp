#include "game/shell/GameRandom.h"

namespace {

/// Three streams of one seed, so a sound pick never moves the physics' draws.
struct Engines {
    explicit Engines(uint32_t value)
        : main(value)
        , variants(value)
        , shuffles(value)
    {
    }
    std::mt19937 main;
    std::mt19937 variants;
    std::mt19937 shuffles;
};

Engines& engines()
{
    // the program seeds it before anything draws; a process that never does still gets a seed of its own
    static Engines instance(std::random_device{}());
    return instance;
}

} // namespace

namespace GameRandom {

void seed(uint32_t value)
{
    engines() = Engines(value);
}

uint32_t next()
{
    return static_cast<uint32_t>(engines().main());
}

uint32_t below(uint32_t bound)
{
    if (bound < 2)
        return 0;
    // values below the threshold would make the low results more likely
    const uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const uint32_t r = next();
        if (r >= threshold)
            return r % bound;
    }
}

std::mt19937& variantEngine()
{
    return engines().variants;
}

std::mt19937& shuffleEngine()
{
    return engines().shuffles;
}

} // namespace GameRandom
