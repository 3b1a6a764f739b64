/*
 * Passes Box2D's notice of an implicitly destroyed joint on to the registered delegates. Removals
 * asked for during a walk are parked in a second set and applied after the loop, which keeps the
 * loop's iterator valid.
 */
#include "game/scene/DestructionListener.h"

DestructionListener* DestructionListener::instance()
{
    // never destroyed: scenes still in the autorelease pool at exit reach it
    static DestructionListener* const listener = new DestructionListener();
    return listener;
}

void DestructionListener::SayGoodbye(b2Joint* joint)
{
    m_walking = true;
    for (DestructionDelegate* delegate : m_delegates) {
        if (m_leaving.count(delegate))
            continue;
        if (delegate->jointWillBeDestroyed(joint))
            break;
    }
    m_walking = false;
    for (DestructionDelegate* delegate : m_leaving)
        m_delegates.erase(delegate);
    m_leaving.clear();
}

void DestructionListener::SayGoodbye(b2Fixture*)
{
}

void DestructionListener::addDelegate(DestructionDelegate* delegate)
{
    // Adding a delegate again during a walk cancels its pending removal.
    m_leaving.erase(delegate);
    m_delegates.insert(delegate);
}

bool DestructionListener::removeDelegate(DestructionDelegate* delegate)
{
    if (!m_delegates.count(delegate) || m_leaving.count(delegate))
        return false;
    if (m_walking)
        m_leaving.insert(delegate);
    else
        m_delegates.erase(delegate);
    return true;
}

void DestructionListener::clear()
{
    if (m_walking) {
        // Parking the whole set silences the delegates not yet called; SayGoodbye empties both
        // sets after its loop.
        m_leaving = m_delegates;
        return;
    }
    m_delegates.clear();
}
