#pragma once

#include <box2d/box2d.h>

#include <vector>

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
/// elements' bodies to the registered delegates, the element with the smaller
/// type code first. Lists keep registration order and duplicates; they are
/// not owned.
class ContactListener : public b2ContactListener {
public:
    static ContactListener* instance();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void addPreSolveDelegate(ContactPreSolveDelegate* delegate);
    void addPostSolveDelegate(ContactPostSolveDelegate* delegate);
    void addContactFinishedDelegate(ContactFinishedDelegate* delegate);
    /// Removes every entry of the delegate; during a walk the entries stop
    /// being called at once and leave the list when the walk ends.
    void removePreSolveDelegate(ContactPreSolveDelegate* delegate);
    void removePostSolveDelegate(ContactPostSolveDelegate* delegate);
    void removeContactFinishedDelegate(ContactFinishedDelegate* delegate);
    void clear();

private:
    template <class Delegate>
    struct DelegateList {
        std::vector<Delegate*> entries;
        int walking = 0;
        bool holes = false;
    };

    template <class Delegate>
    static void remove(DelegateList<Delegate>& list, Delegate* delegate);
    template <class Delegate, class Call>
    static void walk(DelegateList<Delegate>& list, b2Contact* contact, Call call);

    DelegateList<ContactPreSolveDelegate> m_preSolve;
    DelegateList<ContactPostSolveDelegate> m_postSolve;
    DelegateList<ContactFinishedDelegate> m_finished;
};
