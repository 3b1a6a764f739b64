#pragma once

#include <box2d/box2d.h>

#include <set>

/// Told when Box2D destroys a joint together with one of its bodies; true
/// ends the walk.
class DestructionDelegate {
public:
    virtual bool jointWillBeDestroyed(b2Joint* joint) = 0;
};

/// The level world's destruction listener: a set of delegates, each at most
/// once, walked in address order; not owned.
class DestructionListener : public b2DestructionListener {
public:
    static DestructionListener* instance();

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    /// Inserts the delegate unless present.
    void addDelegate(DestructionDelegate* delegate);
    /// False when it was not registered. During a walk the delegate is not
    /// called again and leaves the set when the walk ends.
    bool removeDelegate(DestructionDelegate* delegate);
    void clear();

private:
    std::set<DestructionDelegate*> m_delegates;
    std::set<DestructionDelegate*> m_leaving;
    bool m_walking = false;
};
