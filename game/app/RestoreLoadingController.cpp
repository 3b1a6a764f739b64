/*
 * Uploads the textures again step by step and reports how far it has come. onActivated invalidates
 * them all and restores what the loading picture needs, each loadStep rebinds one more, and
 * isFinished also waits for the loading view to end.
 */
#include "game/app/RestoreLoadingController.h"

#include "game/shell/Mok2ResourceMgr.h"
#include "game/app/LoadingView.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/TextureRebindingTracker.h"

#include <algorithm>

RestoreLoadingController* RestoreLoadingController::create()
{
    auto* controller = new RestoreLoadingController();
    controller->autorelease();
    return controller;
}

AbstractLoadingView* RestoreLoadingController::createLoadingView()
{
    return LoadingView::create();
}

void RestoreLoadingController::onActivated()
{
    Mok2View::onActivated();
    // Invalidation has to come before the reloads below, or it would undo them; its count is what
    // getProgress divides by.
    textureCount = TextureRebinding::invalidateAll();
    texturesRebound = 0;
    done = false;
    // what the loading picture itself needs comes back first
    // the big font is the language's variant: the plain id may never have been loaded
    for (int64_t resource :
         {getLocalizedResourceIdForCurrentLocale(FNT_BIG_FONT), IMG_LOADING, IMG_VIGNETTE, IMG_CHARACTER_INTRO})
        TextureRebinding::reloadResource(resource, false);
    if (loadingView)
        loadingView->reset();
}

int32_t RestoreLoadingController::getProgress()
{
    if (done)
        return 100;
    if (textureCount == 0)
        return 0;
    // With 8 textures, 3 rebound give 37. After the eighth the cap holds 99 until one more
    // loadStep finds nothing left and sets done.
    return std::min(texturesRebound * 100 / textureCount, 99);
}

void RestoreLoadingController::loadStep()
{
    if (done)
        return;
    if (TextureRebinding::rebindNext())
        ++texturesRebound;
    else
        done = true;
}

bool RestoreLoadingController::isFinished()
{
    return done && loadingView && loadingView->isFinished();
}
