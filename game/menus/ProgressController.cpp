/*
 * Shows the scrolling column of progress buttons: reset, cloud, restore purchases and social
 * log-out. The cloud and log-out buttons and the cloud caption depend on state read when the
 * column is built, so it is built anew when a child screen closes. Reset and cloud open as child
 * views that are dropped once they deactivate. A restore puts up the busy overlay, which stays
 * until one of the three restore callbacks takes it down.
 */
#include "game/menus/ProgressController.h"

#include "game/economy/InAppHelper.h"
#include "game/effects/AppertureTransition.h"
#include "game/menus/CloudController.h"
#include "game/menus/MenuController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ResetController.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "game/shell/MenuStrings.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/PopupFactory.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kButtonGap = 16.0f;
constexpr float kFreeHeight = 200.0f;
constexpr float kLift = 40.0f;
constexpr int32_t kRestoreCaption = 3;
constexpr int32_t kResetCaption = 4;
constexpr int32_t kCloudOffCaption = 5;
constexpr int32_t kCloudOnCaption = 6;
constexpr int32_t kLogOutCaption = 249;

} // namespace

ProgressController* ProgressController::create()
{
    auto* screen = new ProgressController();
    screen->autorelease();
    return screen;
}

View* ProgressController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    MenuScreens::addBackKey(this, true);
    MenuScreens::addBackground(this);
    createButtons();
    MenuScreens::addBackButton(this, Back);
    setTransition(AppertureTransition::create(this));
    return this;
}

void ProgressController::createButtons()
{
    buttonBox = VBox::alloc();
    buttonBox->initWithAlign(HCENTER, kButtonGap, ScreenSizeMgr::designWidth);
    buttonBox->setAnchors(LEFT | TOP, LEFT | TOP);
    buttonBox->addChild(createCaptionButtonAlt(menuString(kResetCaption), Reset, this));
    // Without the key-value store there is no cloud button at all. The caption tells whether
    // storage is on at this moment and does not follow later changes by itself.
    if (ZNative::isCloudKeyValueStoreAvailable()) {
        BaseElement* cloud =
            createCaptionButtonAlt(menuString(isCloudStorageOn() ? kCloudOnCaption : kCloudOffCaption), Cloud, this);
        cloud->setName(ZString::createWithUtf8("icloudb"));
        buttonBox->addChild(cloud);
    }
    buttonBox->addChild(createCaptionButtonAlt(menuString(kRestoreCaption), Restore, this));
    // On a rebuild this still points to the button of the removed column, so it is cleared before
    // the login check.
    socialButton = nullptr;
    if (FacebookNetworkManager::instance()->isLoggedIn()) {
        socialButton = createFacebookButton(menuString(kLogOutCaption), LogOut, this);
        buttonBox->addChild(socialButton);
    }
    // The box needs its layout before its height is read for the scroll view below.
    buttonBox->layout();
    scrollContainer = ScrollableContainer::alloc();
    scrollContainer->autorelease();
    // The view is as tall as the column but leaves 200 units of the screen free: on a design
    // height of 1000, a column of 500 gets 500 and one of 900 gets 800, with the rest reached by
    // scrolling.
    scrollContainer->initWithViewSize(buttonBox, ScreenSizeMgr::designWidth,
                                      std::min(ScreenSizeMgr::designHeight - kFreeHeight, buttonBox->height));
    scrollContainer->setAnchorAndParentAnchor(CENTER);
    scrollContainer->y = -kLift;
    addChild(scrollContainer);
}

void ProgressController::rebuildButtons()
{
    if (scrollContainer)
        removeChild(scrollContainer);
    createButtons();
}

// Fits the existing container to a changed column, with the same height limit as createButtons,
// and so spares a full rebuild after log-out.
void ProgressController::relayoutButtons()
{
    if (!buttonBox || !scrollContainer)
        return;
    buttonBox->layout();
    scrollContainer->height = std::min(ScreenSizeMgr::designHeight - kFreeHeight, buttonBox->height);
}

void ProgressController::update(float delta)
{
    Mok2View::update(delta);
    // The rebuild waits until the base update has gone through the children, so the column is not
    // replaced during that pass. Several requests before one update cost a single rebuild.
    if (needsRebuild) {
        rebuildButtons();
        needsRebuild = false;
    }
}

// The child is initialised and registered under its index before it is activated by that index.
void ProgressController::openChild(View* child, int32_t index)
{
    child->initWithParent(this);
    addChildViewWithIndex(child, index);
    activateChild(index);
}

void ProgressController::onButtonPressed(int32_t buttonId)
{
    switch (buttonId) {
    case Reset:
        openChild(ResetController::create(), ResetChild);
        break;
    case Cloud:
        openChild(CloudController::create(), CloudChild);
        break;
    case Restore:
        // The connection is checked first, so an offline player gets the message and the overlay
        // never goes up.
        if (!ZNative::isInternetReachable()) {
            PopupFactory::createMessagePopupRT(menuString(MenuScreens::kNoConnectionText), true, false, {})
                ->showIn(this);
            break;
        }
        // The overlay goes up before the request, so that a callback arriving at once still finds
        // it there to hide.
        Mok2ProcessingSupervisor::instance().show();
        InAppHelper::instance()->restorePurchases(this);
        break;
    case LogOut:
        FacebookNetworkManager::instance()->logout();
        PopupFactory::createFacebookLogoutPopup(nullptr)->showIn(this);
        if (socialButton) {
            buttonBox->removeChild(socialButton);
            // Clearing the pointer keeps a later log-out from removing the same button twice.
            socialButton = nullptr;
        }
        relayoutButtons();
        break;
    case Back:
        deactivate();
        break;
    default:
        break;
    }
}

void ProgressController::onChildDeactivated(int32_t index)
{
    rebuildButtons();
    // The closed child is dropped because the next press creates a new one under the same index.
    if (index == ResetChild || index == CloudChild)
        removeChildView(index);
}

void ProgressController::onPurchaseSucceeded(ZString*)
{
    // the bridge has given back and saved what the restore brought
}

void ProgressController::onRestoreFinished()
{
    // restored packs open boxes the pack selection was built without
    MenuController::recreateMenuPackSelect();
    // The overlay is hidden last, after the pack selection has been recreated. Its boxes read
    // their lock status only when built, so the old ones would still show restored packs as
    // locked.
    Mok2ProcessingSupervisor::instance().hide();
}

// Nothing was restored as far as this screen is told, so the pack selection stays as it is and the
// message is not shown.
void ProgressController::onRestoreFailed(ZString*)
{
    Mok2ProcessingSupervisor::instance().hide();
}

void ProgressController::onRestoreCancelled()
{
    Mok2ProcessingSupervisor::instance().hide();
}
