/*
 * Forwards the level's questions and requests to the shell's progress, energy, game design and
 * preferences, so that scene code depends on this one header. Keys and ids arrive as C strings and
 * are wrapped as ZStrings on the way. Without a Preferences instance reads give false and writes
 * are dropped. The one value kept here is the levels mode.
 */
#include "game/scene/LevelNeighbours.h"

#include "game/shell/EnergyHelper.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

namespace LevelNeighbours {

int32_t currentPack()
{
    return getCurrentPack();
}

int32_t currentLevel()
{
    return getCurrentLevel();
}

namespace {
// Shared by the whole process, so it carries over from one level to the next until setLevelsMode
// changes it.
int32_t currentLevelsMode = 0;
}

int32_t levelsMode()
{
    return currentLevelsMode;
}

void setLevelsMode(int32_t mode)
{
    currentLevelsMode = mode;
}

bool isCurrentLevelCompleted()
{
    return isLevelCompleted(getCurrentPack(), getCurrentLevel());
}

bool isCurrentLevelCloverCollected()
{
    return isCloverCollected(getCurrentPack(), getCurrentLevel());
}

bool isLevelModeDone(int32_t pack, int32_t level, int32_t mode)
{
    // The leading :: selects the global function; without it the call would resolve to this one
    // and recurse endlessly.
    return ::isLevelModeDone(pack, level, mode);
}

bool isEnergyUnlimited()
{
    return EnergyHelper::isUnlimited();
}

bool isEnergyEmpty()
{
    return EnergyHelper::isEmpty();
}

void markFruitChallengeTutorialPlayed()
{
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(
            true, ZString::createWithCString("PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED"), true);
}

bool isDebugEnabled()
{
    return ::isDebugEnabled();
}

bool getBooleanPreference(const char* key)
{
    return Preferences::instance && Preferences::instance->getBooleanForKey(ZString::createWithCString(key), false);
}

void setBooleanPreference(const char* key, bool value)
{
    if (Preferences::instance)
        Preferences::instance->setBooleanForKey(value, ZString::createWithCString(key), false);
}

ZDictionary* copyDesign(const char* id)
{
    return MasterGameDesign::instance()->getParameters(ZString::createWithCString(id));
}

void setDesign(const char* id, const ZDictionary* parameters)
{
    MasterGameDesign::instance()->setParameters(parameters, ZString::createWithCString(id));
}

void setLevelDesign(const ZDictionary* parameters)
{
    setDesign("level_design", parameters);
}

} // namespace LevelNeighbours
