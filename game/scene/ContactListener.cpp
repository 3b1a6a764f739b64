#include "game/scene/ContactListener.h"

#include "game/elements/SingleBodyObject.h"
#include "game/scene/Box2dAdaptation.h"

#include <algorithm>
#include <cmath>

namespace {

// A contact without points, or with a point or an impulse that is no number,
// tells the elements nothing they could act on.
bool solvedContactIsUsable(b2Contact* contact, const b2ContactImpulse* impulse)
{
    const int32_t count = contact->GetManifold()->pointCount;
    if (count <= 0 || !impulse)
        return false;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    for (int32_t i = 0; i < count; ++i) {
        if (!manifold.points[i].IsValid() || !std::isfinite(impulse->normalImpulses[i]) ||
            !std::isfinite(impulse->tangentImpulses[i]))
            return false;
    }
    return manifold.normal.IsValid();
}

} // namespace

ContactListener* ContactListener::instance()
{
    // never destroyed: scenes still in the autorelease pool at exit reach it
    static ContactListener* const listener = new ContactListener();
    return listener;
}

template <class Delegate, class Call>
void ContactListener::walk(ContactDelegateList<Delegate>& list, b2Contact* contact, Call call)
{
    SingleBodyObject* a = getBodyOwner(contact->GetFixtureA()->GetBody());
    SingleBodyObject* b = getBodyOwner(contact->GetFixtureB()->GetBody());
    if (!a || !b)
        return;
    // ordered at the first delegate: most contacts reach none, and the elements lie far apart in memory
    bool ordered = false;
    list.walk(a, b, [&](Delegate* delegate) {
        if (!ordered && b->type < a->type)
            std::swap(a, b);
        ordered = true;
        return call(delegate, a, b);
    });
}

void ContactListener::BeginContact(b2Contact* contact)
{
    walk(m_preSolve, contact, [contact](ContactPreSolveDelegate* d, SingleBodyObject* a, SingleBodyObject* b) {
        return d->preSolve(a, b, contact);
    });
}

void ContactListener::EndContact(b2Contact* contact)
{
    walk(m_finished, contact, [contact](ContactFinishedDelegate* d, SingleBodyObject* a, SingleBodyObject* b) {
        return d->contactFinished(a, b, contact);
    });
}

void ContactListener::PreSolve(b2Contact*, const b2Manifold*)
{
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    // checked once a delegate hears the contact; an unusable one ends the walk unheard
    enum { UNCHECKED, USABLE, UNUSABLE } state = UNCHECKED;
    walk(m_postSolve, contact, [&](ContactPostSolveDelegate* d, SingleBodyObject* a, SingleBodyObject* b) {
        if (state == UNCHECKED)
            state = solvedContactIsUsable(contact, impulse) ? USABLE : UNUSABLE;
        return state == UNUSABLE || d->postSolve(a, b, contact, impulse);
    });
}

void ContactListener::addPreSolveDelegate(ContactPreSolveDelegate* delegate, const SingleBodyObject* element)
{
    m_preSolve.add(delegate, element);
}

void ContactListener::addPostSolveDelegate(ContactPostSolveDelegate* delegate, const SingleBodyObject* element)
{
    m_postSolve.add(delegate, element);
}

void ContactListener::addContactFinishedDelegate(ContactFinishedDelegate* delegate, const SingleBodyObject* element)
{
    m_finished.add(delegate, element);
}

void ContactListener::removePreSolveDelegate(ContactPreSolveDelegate* delegate)
{
    m_preSolve.remove(delegate);
}

void ContactListener::removePostSolveDelegate(ContactPostSolveDelegate* delegate)
{
    m_postSolve.remove(delegate);
}

void ContactListener::removeContactFinishedDelegate(ContactFinishedDelegate* delegate)
{
    m_finished.remove(delegate);
}

void ContactListener::clear()
{
    m_preSolve.clear();
    m_postSolve.clear();
    m_finished.clear();
}
