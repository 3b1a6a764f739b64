/*
 * Elapsed time grows only while the lock is held, and the timeout clears it together with the
 * flag, ready for the next press.
 */
#include "game/widgets/ButtonLock.h"

ButtonLock& ButtonLock::instance()
{
    static ButtonLock lock;
    static const bool registered = (UpdateTickProvider::addListener(&lock), true);
    (void)registered;
    return lock;
}

ButtonLock::~ButtonLock()
{
    locked = false;
    elapsed = 0.0f;
}

void ButtonLock::update(float dt)
{
    if (!locked)
        return;
    elapsed += dt;
    if (elapsed > duration) {
        locked = false;
        elapsed = 0.0f;
    }
}
