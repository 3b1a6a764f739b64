#pragma once

#include "game/scene/LevelNeighbours.h"
#include "tests/game/scene/SceneTestSupport.h"

/// Light rope points that gravity pulls, so a body on a cut rope falls with its piece: the chain's
/// own points and the two a cut adds.
inline void defineFallingRopePoints()
{
    for (const char* design : {"ropeMaterialPoint_menu", "ropeMaterialPoint"})
        LevelNeighbours::setDesign(design, makeDescription({{"shapeType", "circle"},
                                                            {"radius", "2"},
                                                            {"density", "2"},
                                                            {"body_type", "dynamic"},
                                                            {"gravityScale", "1"},
                                                            {"filter.category", "1"},
                                                            {"filter.excludeCategories", "1"}}));
}
