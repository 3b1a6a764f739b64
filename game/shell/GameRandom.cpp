#include "game/shell/GameRandom.h"

namespace {

struct Engines {
    Engines()
    {
        std::random_device entropy;
        const uint32_t value = entropy();
        main.seed(value);
        variants.seed(value);
    }
    std::mt19937 main;
    std::mt19937 variants;
};

Engines& engines()
{
    static Engines instance;
    return instance;
}

} // namespace

namespace GameRandom {

void seed(uint32_t value)
{
    engines().main.seed(value);
    engines().variants.seed(value);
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

} // namespace GameRandom
