/*
 * Gives menu screens their shared parts: back key, background, back button, tap sound and the
 * notices for a lost connection or failed payment. The functions keep no state. What they build
 * goes onto the screen passed in, and the rest comes from shared services such as the preferences,
 * the sound manager and the network check.
 */
#include "game/menus/MenuScreens.h"

#include "game/shell/GameRandom.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/AlertPresenter.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/View.h"

namespace MenuScreens {

void addBackKey(View* screen, bool blockedWhileBusy)
{
    // A handler set before this call is kept, so a second call changes nothing.
    if (screen->keyHandlers.find(kBackKey) != screen->keyHandlers.end())
        return;
    // The handler sits in the screen's own map and holds the screen as a plain pointer, without a
    // retain.
    screen->setKeyHandler(kBackKey, [screen, blockedWhileBusy]() {
        playTapSound();
        if (!blockedWhileBusy || !Mok2ProcessingSupervisor::instance().isShown())
            screen->deactivate();
        return true;
    });
}

void addBackground(BaseElement* screen)
{
    // The vignette must be added second to lie over the background.
    screen->addChild(createDefaultBackground());
    screen->addChild(createVignette());
}

float columnWidth()
{
    return 0.9f * ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN).x;
}

void addBackButton(View* screen, int32_t id)
{
    // Null when the screen is no ButtonDelegate; the button is then created with a null delegate.
    auto* delegate = dynamic_cast<ButtonDelegate*>(screen);
    screen->addChild(createCornerButton(id, delegate, IMG_MENU_BUTTON_ROUND_back, true));
}

std::string currentLocale()
{
    // Missing preferences and a missing entry both end as the empty string below.
    ZString* stored =
        Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
    return stored ? stored->getUtf8String() : std::string();
}

void showNoConnection(BaseElement* screen)
{
    Mok2Popup* popup = PopupFactory::createMessagePopupRT(menuString(kNoConnectionText), true, false, {});
    if (screen)
        popup->showIn(screen);
    else
        popup->show();
}

void showPurchaseFailure(BaseElement* screen, ZString* message)
{
    if (ZNative::isInternetReachable()) {
        ZNative::showAlert(ZString::createWithUtf8("Error"), message ? message : ZString::createWithUtf8(""));
        return;
    }
    showNoConnection(screen);
}

void playTapSound()
{
    // the runtime's seedable source, so scripted runs sound the same
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(GameRandom::below(2) == 0 ? SND_MENU_TAP_01 : SND_MENU_TAP_02);
}

} // namespace MenuScreens
