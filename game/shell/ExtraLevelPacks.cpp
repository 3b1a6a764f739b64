/*
 * Holds one pointer that reads null until a set of packs is installed.
 */
#include "game/shell/ExtraLevelPacks.h"

namespace {

const ExtraLevelPacks* installedPacks = nullptr;

} // namespace

void installExtraLevelPacks(const ExtraLevelPacks* packs)
{
    installedPacks = packs;
}

const ExtraLevelPacks* installedExtraLevelPacks()
{
    return installedPacks;
}
