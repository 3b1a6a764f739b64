/*
 * Runs a loading screen frame by frame: the loading view gets the current progress, then one
 * loading step is done.
 */
#include "game/app/AbstractLoadingController.h"

#include "game/app/AbstractLoadingView.h"

#include <algorithm>
#include <chrono>
#include <thread>

std::function<void()> AbstractLoadingController::waitWhileLoading = [] {
    std::this_thread::sleep_for(std::chrono::microseconds(50000));
};

View* AbstractLoadingController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    loadingView = createLoadingView();
    if (loadingView)
        addChild(loadingView);
    return this;
}

bool AbstractLoadingController::onKeyDown(int32_t key)
{
    // the back key cannot leave a loading screen
    return key == 0 || Mok2View::onKeyDown(key);
}

void AbstractLoadingController::update(float delta)
{
    // A long step makes the next delta large; the cap turns 0.5 s into 0.032 s, so animations do
    // not jump.
    Mok2View::update(std::min(delta, kMaxFrameTime));
    if (loadingView)
        loadingView->setProgress(static_cast<float>(getProgress()));
    loadStep();
}
