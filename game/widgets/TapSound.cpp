/*
 * Plays either tap sound on a coin flip, drawing the random number only once a sound manager is
 * found.
 */
#include "game/widgets/TapSound.h"

#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"

void playTapSound()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(GameRandom::below(2) == 1 ? SND_MENU_TAP_01 : SND_MENU_TAP_02);
}
