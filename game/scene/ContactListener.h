#pragma once

#include "game/scene/ContactDelegateList.h"

#include <box2d/box2d.h>

class SingleBodyObject;

/// Told when a contact begins; true ends the walk for this contact.
class ContactPreSolveDelegate {
public:
    virtual bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) = 0;
};

/// Told after the solver, with the impulse; true ends the walk.
class ContactPostSolveDelegate {
public:
    virtual bool postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                           const b2ContactImpulse* impulse) = 0;
};

/// Told when a contact ends; true ends the walk.
class ContactFinishedDelegate {
public:
    virtual bool contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) = 0;
};

/// The level world's contact listener: hands each contact between two
/// elements' bodies to the delegates registered for either element or for
/// every contact, the element with the smaller type code first, in
/// registration order. Lists keep duplicates; they are not owned.
class ContactListener : public b2ContactListener {
public:
    static ContactListener* instance();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    /// The delegate is told the contacts of the element's bodies; without an
    /// element, every contact.
    void addPreSolveDelegate(ContactPreSolveDelegate* delegate, const SingleBodyObject* element = nullptr);
    void addPostSolveDelegate(ContactPostSolveDelegate* delegate, const SingleBodyObject* element = nullptr);
    void addContactFinishedDelegate(ContactFinishedDelegate* delegate, const SingleBodyObject* element = nullptr);
    /// Removes every entry of the delegate; during a walk the entries stop
    /// being called at once and leave the list when the walk ends.
    void removePreSolveDelegate(ContactPreSolveDelegate* delegate);
    void removePostSolveDelegate(ContactPostSolveDelegate* delegate);
    void removeContactFinishedDelegate(ContactFinishedDelegate* delegate);
    void clear();

private:
    template <class Delegate, class Call>
    static void walk(ContactDelegateList<Delegate>& list, b2Contact* contact, Call call);

    ContactDelegateList<ContactPreSolveDelegate> m_preSolve;
    ContactDelegateList<ContactPostSolveDelegate> m_postSolve;
    ContactDelegateList<ContactFinishedDelegate> m_finished;
};
