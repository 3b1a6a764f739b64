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

template <class Delegate>
void ContactListener::remove(DelegateList<Delegate>& list, Delegate* delegate)
{
    if (list.walking > 0) {
        std::replace(list.entries.begin(), list.entries.end(), delegate, static_cast<Delegate*>(nullptr));
        list.holes = true;
        return;
    }
    list.entries.erase(std::remove(list.entries.begin(), list.entries.end(), delegate), list.entries.end());
}

template <class Delegate, class Call>
void ContactListener::walk(DelegateList<Delegate>& list, b2Contact* contact, Call call)
{
    SingleBodyObject* a = getBodyOwner(contact->GetFixtureA()->GetBody());
    SingleBodyObject* b = getBodyOwner(contact->GetFixtureB()->GetBody());
    if (!a || !b)
        return;
    if (b->type < a->type)
        std::swap(a, b);

    ++list.walking;
    // delegates added during the walk wait for the next contact
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Delegate* delegate = list.entries[i];
        if (delegate && call(delegate, a, b))
            break;
    }
    if (--list.walking == 0 && list.holes) {
        list.entries.erase(std::remove(list.entries.begin(), list.entries.end(), nullptr), list.entries.end());
        list.holes = false;
    }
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
    if (!solvedContactIsUsable(contact, impulse))
        return;
    walk(m_postSolve, contact,
         [contact, impulse](ContactPostSolveDelegate* d, SingleBodyObject* a, SingleBodyObject* b) {
             return d->postSolve(a, b, contact, impulse);
         });
}

void ContactListener::addPreSolveDelegate(ContactPreSolveDelegate* delegate)
{
    m_preSolve.entries.push_back(delegate);
}

void ContactListener::addPostSolveDelegate(ContactPostSolveDelegate* delegate)
{
    m_postSolve.entries.push_back(delegate);
}

void ContactListener::addContactFinishedDelegate(ContactFinishedDelegate* delegate)
{
    m_finished.entries.push_back(delegate);
}

void ContactListener::removePreSolveDelegate(ContactPreSolveDelegate* delegate)
{
    remove(m_preSolve, delegate);
}

void ContactListener::removePostSolveDelegate(ContactPostSolveDelegate* delegate)
{
    remove(m_postSolve, delegate);
}

void ContactListener::removeContactFinishedDelegate(ContactFinishedDelegate* delegate)
{
    remove(m_finished, delegate);
}

void ContactListener::clear()
{
    m_preSolve.entries.clear();
    m_postSolve.entries.clear();
    m_finished.entries.clear();
}
