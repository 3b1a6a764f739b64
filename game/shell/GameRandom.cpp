#include "game/shell/GameRandom.h"

#include "nxkit/core/Clock.h"

#include <optional>

namespace {

struct Engines {
    Engines() { main.seed(std::random_device()()); }
    std::mt19937 main;
    std::optional<std::mt19937> variants;
    std::optional<std::mt19937> shuffles;
};

Engines& engines()
{
    static Engines instance;
    return instance;
}

std::mt19937& seededOnFirstUse(std::optional<std::mt19937>& engine)
{
    if (!engine)
        engine.emplace(static_cast<uint32_t>(static_cast<int64_t>(NX3::systemSeconds())));
    return *engine;
}

} // namespace

namespace GameRandom {

void seed(uint32_t value)
{
    engines().main.seed(value);
    engines().variants.emplace(value);
    engines().shuffles.emplace(value);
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
    return seededOnFirstUse(engines().variants);
}

std::mt19937& shuffleEngine()
{
    return seededOnFirstUse(engines().shuffles);
}

} // namespace GameRandom
