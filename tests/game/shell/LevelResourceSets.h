/*
 * Names the groups of resource ids that belong to one level element and offers set operations for
 * comparing them with the level table. A test takes the table's ids from everyTableResource,
 * filters them with usedBy for one pack and level, and expects a unionOf groups. Both sides are
 * sets, so the order in a row does not matter and an id shared by two groups counts once.
 */
#pragma once

// The level-element groups of the level resource table, for checking rows as sets.

#include "game/shell/LevelResources.h"
#include "nxbuild_generated/LevelResourceTable.h"
#include "nxbuild_generated/ResourceDefinitions.h"

#include <initializer_list>
#include <set>
#include <vector>

namespace LevelSets {

using Set = std::set<int64_t>;

inline const Set kIntro = {IMG_CHARACTER_INTRO_GRADIENTS, FL_CHARACTER_INTRO, SND_CHARACTER_INTRO};
inline const Set kWood = {IMG_WOOD_PLANK, SND_GAME_KICK_WOOD_01, SND_GAME_KICK_WOOD_02};
inline const Set kHelicopter = {IMG_HELICOPTER_THROWER, FL_HELICOPTER, SND_CHARACTER_HELICOPTER_IDLE,
                                SND_CHARACTER_HELICOPTER_THROW_CATCH_01, SND_CHARACTER_HELICOPTER_THROW_CATCH_02};
inline const Set kPump = {IMG_BINDING_TRIGGER_PUMP, FL_PUMP, SND_GAMEOBJECT_PUMP_TAP_01, SND_GAMEOBJECT_PUMP_TAP_02,
                          SND_GAMEOBJECT_PUMP_TAP_03};
// This is a subset of kPump, so adding it to a union that has kPump changes nothing; alone it
// stands for a row with the texture but no pump.
inline const Set kBinding = {IMG_BINDING_TRIGGER_PUMP};
inline const Set kTrigger = {FL_TRIGGER, SND_GAMEOBJECT_TRIGGER_01, SND_GAMEOBJECT_TRIGGER_02};
inline const Set kGremlin = {IMG_GREMLIN_FROG_BOOKA, FL_GREMLIN, SND_CHARACTER_GREMLIN_ACTIVATE_01,
                             SND_CHARACTER_GREMLIN_ACTIVATE_02, SND_CHARACTER_GREMLIN_ACTIVATE_03};
inline const Set kMagnet = {IMG_MAGNET, FL_MAGNET, SND_GAMEOBJECT_MAGNET_ACTIVATE, SND_GAMEOBJECT_MAGNET_DEACTIVATE,
                            SND_GAMEOBJECT_MAGNET_IDLE};
// Shares its texture with kHelicopter, so the union of the two has 6 + 5 - 1 = 10 ids.
inline const Set kThrower = {IMG_HELICOPTER_THROWER, FL_THROWER, SND_CHARACTER_THROWER_CATCH_02,
                             SND_CHARACTER_THROWER_CATCH_03, SND_CHARACTER_THROWER_THROW_04,
                             SND_CHARACTER_THROWER_THROW_05};
inline const Set kFrog = {IMG_GREMLIN_FROG_BOOKA, FL_FROG, FL_FROG_TONGUE, SND_CHARACTER_FROG_ACTIVATE_01,
                          SND_CHARACTER_FROG_ACTIVATE_02, SND_CHARACTER_FROG_DEACTIVATE_01,
                          SND_CHARACTER_FROG_DEACTIVATE_02};
inline const Set kBooka = {IMG_GREMLIN_FROG_BOOKA, FL_BOOKA, SND_CHARACTER_BOOKA_IDLE_01, SND_CHARACTER_BOOKA_SCARE_01};
inline const Set kBalloon = {FL_BALLOON};
inline const Set kWater = {IMG_WATER, SND_GAMEOBJECT_WATER_SPLASH_01, SND_GAMEOBJECT_WATER_SPLASH_02,
                           SND_GAMEOBJECT_WATER_IDLE};

// Takes pointers so that the list copies no sets; each one is dereferenced and must not be null.
inline Set unionOf(std::initializer_list<const Set*> groups)
{
    Set out;
    for (const Set* g : groups)
        out.insert(g->begin(), g->end());
    return out;
}

/// Every resource the table names anywhere.
inline Set everyTableResource()
{
    Set out;
    // Rows have a fixed length and -1 fills their unused slots, so it is skipped and never becomes
    // an id.
    for (const auto& row : LevelResourceTable)
        for (int64_t id : row)
            if (id != -1)
                out.insert(id);
    return out;
}

/// The resources of the set that the level answers for.
inline Set usedBy(const Set& candidates, int32_t pack, int32_t level)
{
    Set out;
    // The answer comes from isResourceUsedInLevel, not from the row itself, so the lookup is
    // tested as well. An id that is not among the candidates goes unnoticed.
    for (int64_t id : candidates)
        if (isResourceUsedInLevel(id, pack, level))
            out.insert(id);
    return out;
}

} // namespace LevelSets
