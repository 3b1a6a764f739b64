#include "game/menus/OutOfEnergyPopup.h"

#include "game/store/StoreHelper.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

OutOfEnergyPopup* OutOfEnergyPopup::create(EnergyPopupDelegate* delegate)
{
    auto* popup = new OutOfEnergyPopup();
    AnimatedButtonEx* video = createIconButton(IMG_MENU_BUTTON_ROUND_youtube, WatchVideo, popup);
    AnimatedButtonEx* store = createIconButton(IMG_MENU_BUTTON_ROUND_icon_powerup, OpenStore, popup);
    const float margin = PopupFactory::getDefaultTopMargin();
    popup->initWithDefaultFrame(true, 2.0f * margin + std::max(video->height, store->height));
    video->setAnchors(CENTER, CENTER);
    store->setAnchors(CENTER, CENTER);
    video->x = -0.6f * video->width;
    store->x = 0.6f * store->width;
    popup->addChild(video);
    popup->addChild(store);
    popup->setName(ZString::createWithUtf8(kName));
    popup->delegate = popup;
    popup->energyDelegate = delegate;
    popup->autorelease();
    return popup;
}

void OutOfEnergyPopup::popupCustomButtonPressed(Popup*, int32_t buttonId)
{
    if (buttonId == WatchVideo && energyDelegate)
        energyDelegate->onVideoAdRequest();
    if (buttonId == OpenStore && energyDelegate)
        energyDelegate->onStoreRequest(StoreHelper::Main, kStoreSource);
    hide();
}
