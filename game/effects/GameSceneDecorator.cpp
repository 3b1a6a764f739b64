/*
 * Turns a level's location name into an environment number once, at init, and lets the current
 * pack replace it in levels mode 1.
 */
#include "game/effects/GameSceneDecorator.h"

#include "game/scene/LevelNeighbours.h"
#include "nxkit/core/ZString.h"

namespace {

// The order is the numbering: index plus one is the environment, and the search loop's bound of 7
// must match the length.
const char* const kLocations[] = {"forest", "canyon", "junkyard", "city", "ventilation", "candyshop", "bakery"};

} // namespace

GameSceneDecorator* GameSceneDecorator::create(const ZString* location)
{
    auto* decorator = new GameSceneDecorator();
    decorator->initWithLocation(location);
    decorator->autorelease();
    return decorator;
}

GameSceneDecorator* GameSceneDecorator::initWithLocation(const ZString* location)
{
    ZObject::init();
    m_environment = environmentForLocation(location);
    const int32_t pack = LevelNeighbours::currentPack();
    // Pack 0 gives environment 1 and pack 6 gives 7; with any other pack the number found from the
    // name stays.
    if (LevelNeighbours::levelsMode() == 1 && pack >= 0 && pack < 7)
        m_environment = pack + 1;
    return this;
}

int32_t GameSceneDecorator::environmentForLocation(const ZString* location)
{
    if (!location)
        return 0;
    const std::string name = location->getUtf8String();
    for (int32_t i = 0; i < 7; ++i) {
        if (name == kLocations[i])
            return i + 1;
    }
    return 0;
}
