/*
 * Keeps a shop icon's badge in step with the offer count, the store switch and a flag shared by
 * all store buttons. Initialisation reads the count once, updateBadge picks the images, and a
 * press sets the flag before it is passed on.
 */
#include "game/widgets/screen/StoreButton.h"

#include "game/shell/BuildSwitches.h"
#include "game/shell/FeatureSwitches.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"

StoreButton* StoreButton::initWithDelegate(ButtonDelegate* newDelegate, int32_t id)
{
    if (!init(this, id))
        return nullptr;
    delegate = newDelegate;
    // The premium edition sets the shared flag and creates no provider, so its count stays 0.
    if (isPremiumEdition()) {
        badgeDismissed = true;
    } else {
        dataProvider = std::make_shared<StoreF2pDefaultDataProvider>(std::make_shared<StoreF2pXmlParser>());
        offersCount = dataProvider->countCurrentOffers();
    }
    updateBadge();
    return this;
}

void StoreButton::updateBadge()
{
    if (showsBadge(offersCount, badgeDismissed, isStoreEnabled()))
        setImages(IMG_MENU_BUTTON_ROUND_shop, IMG_MENU_BUTTON_ROUND_notification_bck, ZString::createWithInt(offersCount));
    else
        setImages(IMG_MENU_BUTTON_ROUND_shop, ResourceId(), nullptr);
}

void StoreButton::onButtonPressed(int32_t id)
{
    // Other buttons already on screen keep their badge until their own updateBadge runs.
    badgeDismissed = true;
    updateBadge();
    if (delegate)
        delegate->onButtonPressed(id);
}

StoreButton* createStoreButton(int32_t id, ButtonDelegate* delegate)
{
    constexpr int8_t kBottomRight = BaseElement::RIGHT | BaseElement::BOTTOM;
    StoreButton* button = StoreButton::create()->initWithDelegate(delegate, id);
    button->setAnchors(kBottomRight, kBottomRight);
    ScreenSizeMgr::attachElement(button, kBottomRight, 1);
    return button;
}
