#include "game/widgets/TapSound.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"

#include <cstdlib>

void playTapSound()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(arc4random_uniform(2) == 1 ? SND_MENU_TAP_01 : SND_MENU_TAP_02);
}
