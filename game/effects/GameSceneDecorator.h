#pragma once

#include "nxkit/core/ZObject.h"

#include <cstdint>

class ZString;

/// The environment of a level's "location": 1 forest, 2 canyon, 3 junkyard,
/// 4 city, 5 ventilation, 6 candy shop, 7 bakery, 0 any other name. Playing
/// the map's levels, the current pack decides instead.
class GameSceneDecorator : public ZObject {
public:
    static GameSceneDecorator* create(const ZString* location);

    GameSceneDecorator* initWithLocation(const ZString* location);
    const char* className() const override { return "GameSceneDecorator"; }

    static int32_t environmentForLocation(const ZString* location);
    int32_t getEnvironment() const { return m_environment; }

private:
    int32_t m_environment = 0;
};
