/*
 * Holds the process-wide map pointer; a later install replaces it, null clears it.
 */
#include "game/shell/ProgressMap.h"

namespace {

ProgressMap* installedProgressMap = nullptr;

} // namespace

ProgressMap* ProgressMap::installed()
{
    return installedProgressMap;
}

void ProgressMap::install(ProgressMap* map)
{
    installedProgressMap = map;
}
