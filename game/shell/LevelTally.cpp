/*
 * Reads the tally through a replaceable function pointer, calling it anew each time.
 */
#include "game/shell/LevelTally.h"

namespace {

LevelTally (*tallySource)() = nullptr;

} // namespace

void setLevelTallySource(LevelTally (*source)())
{
    tallySource = source;
}

LevelTally currentLevelTally()
{
    return tallySource ? tallySource() : LevelTally{};
}
