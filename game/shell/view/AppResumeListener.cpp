/*
 * Turns the resume event into a call of a stored function.
 */
#include "game/shell/view/AppResumeListener.h"

#include <utility>

AppResumeListener::AppResumeListener(std::function<void()> resumed)
    : resumed(std::move(resumed))
{
}

AppResumeListener::~AppResumeListener()
{
    // The registry holds a bare pointer, which would dangle after this object is gone.
    stop();
}

void AppResumeListener::listen()
{
    addAppLifecycleListener(appLifecycleListeners(), this);
}

void AppResumeListener::stop()
{
    removeAppLifecycleListener(appLifecycleListeners(), this);
}

void AppResumeListener::onAppResumed()
{
    // The function must not be empty: calling an empty std::function throws.
    resumed();
}
