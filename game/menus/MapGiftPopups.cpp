/*
 * Fills the static popup hooks of the chest and cartoon nodes with functions that build a popup,
 * make the node its delegate and show it, so the node hears how the popup ended.
 */
#include "game/menus/MapGiftPopups.h"

#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/menus/CoinsGiftPopup.h"
#include "game/menus/MenuScreens.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"

void installMapGiftPopups()
{
    ChestNode::showGiftPopup = [](ChestNode* node, const ChestReward& reward) {
        ChestGiftPopup* popup = ChestGiftPopup::alloc();
        popup->autorelease();
        if (!popup->initWith(reward))
            return;
        // the node tells the map when the popup has gone: the chest hides its treasure and the walk goes on
        popup->delegate = node;
        popup->show();
    };
    CartoonNode::showQuestionPopup = [](CartoonNode* node, int32_t coins) -> Popup* {
        Mok2Popup* popup = PopupFactory::createCartoonQuestionPopup(0, coins, node);
        if (popup)
            popup->show();
        return popup;
    };
    CartoonNode::showRewardPopup = [](CartoonNode* node, int32_t coins) -> Popup* {
        CoinsGiftPopup* popup = CoinsGiftPopup::alloc();
        popup->autorelease();
        // A popup that cannot be set up is already autoreleased and needs no clean-up. The caller
        // gets null and has to go on without a popup.
        if (!popup->initWith(coins))
            return nullptr;
        popup->delegate = node;
        popup->show();
        return popup;
    };
    CartoonNode::showOfflineMessage = [] { MenuScreens::showNoConnection(nullptr); };
}
