#include "game/menus/MenuScreens.h"

#include "game/shell/Mok2ResourceMgr.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/View.h"

namespace MenuScreens {

namespace {

constexpr int32_t kBackKey = 0;

} // namespace

void addBackKey(View* screen, bool blockedWhileBusy)
{
    if (screen->keyHandlers.find(kBackKey) != screen->keyHandlers.end())
        return;
    screen->setKeyHandler(kBackKey, [screen, blockedWhileBusy]() {
        playTapSound();
        if (!blockedWhileBusy || !Mok2ProcessingSupervisor::instance().isShown())
            screen->deactivate();
        return true;
    });
}

void addBackground(BaseElement* screen)
{
    screen->addChild(createDefaultBackground());
    screen->addChild(createVignette());
}

void addBackButton(View* screen, int32_t id)
{
    auto* delegate = dynamic_cast<ButtonDelegate*>(screen);
    screen->addChild(createCornerButton(id, delegate, IMG_MENU_BUTTON_ROUND_back, true));
}

void playTapSound()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(getRandomOf2());
}

} // namespace MenuScreens
