/*
 * Loads a target screen's resources in the background and activates that screen once both the
 * queue and the loading picture are done. The target has to be set before activation, because
 * onActivated fills the queue from it; update then polls isFinished every frame and makes the
 * switch through the parent view.
 */
#include "game/app/LoadingController.h"

#include "game/level/GameController.h"
#include "game/map/screen/MapSelectController.h"
#include "game/menus/MenuController.h"
#include "game/progression/screen/AchievementController.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/shell/view/ScreenSwitcher.h"
#include "game/app/AbstractLoadingView.h"
#include "game/app/LoadingView.h"
#include "game/video/PlayerController.h"
#include "nxkit/app/ResourceMgr.h"

LoadingController* LoadingController::create()
{
    auto* controller = new LoadingController();
    controller->autorelease();
    return controller;
}

AbstractLoadingView* LoadingController::createLoadingView()
{
    return LoadingView::create();
}

// The cases are child indexes of the root view. Screen 2 queues the video player's resources along
// with the menu's.
void LoadingController::queueScreenResources(int32_t index)
{
    switch (index) {
    case 2:
        MenuController::preloadResources();
        PlayerController::loadResources();
        break;
    case 7:
        PlayerController::loadResources();
        break;
    case 3:
        GameController::preloadResources();
        break;
    case 8:
        MapSelectController::loadResources();
        break;
    case 9:
        AchievementController::loadResources();
        break;
    default:
        break;
    }
}

void LoadingController::onActivated()
{
    Mok2View::onActivated();
    ResourceMgr* resources = currentResourceMgr();
    if (resources) {
        // The queue is emptied first, so that progress counts this screen's resources alone.
        resources->resetQueue();
        queueScreenResources(targetChild);
        resources->loadQueuedInBackground();
    }
    if (loadingView)
        loadingView->reset();
}

int32_t LoadingController::getProgress()
{
    ResourceMgr* resources = currentResourceMgr();
    // The cast drops fractions, so 99.9 still reads as 99 and does not pass for complete. Without
    // a resource manager there is nothing to wait for.
    return resources ? static_cast<int32_t>(resources->getLoadingProgress()) : 100;
}

void LoadingController::loadStep()
{
    if (getProgress() != 100 && waitWhileLoading)
        waitWhileLoading();
}

bool LoadingController::isFinished()
{
    ResourceMgr* resources = currentResourceMgr();
    // Loaded resources are not enough: the view may still be playing its closing animation.
    const bool loadedAll = !resources || resources->isQueueLoaded();
    return loadedAll && loadingView && loadingView->isFinished();
}

void LoadingController::update(float delta)
{
    AbstractLoadingController::update(delta);
    if (targetChild != -1 && isFinished() && parentView) {
        const int32_t target = targetChild;
        // Cleared before the switch, so that a further update cannot activate the same screen
        // twice; the local copy keeps the index for the call.
        targetChild = -1;
        parentView->activateChild(target);
    }
}

void LoadingController::switchFinished()
{
    if (ScreenSwitcher* root = ScreenSwitcher::root())
        root->setSwitchParameters(nullptr);
}
