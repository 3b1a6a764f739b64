#pragma once

#include <box2d/box2d.h>

class Helicopter;

/// What a helicopter needs of an object it can catch, pull up and carry.
class HelicopterDelegate {
public:
    virtual void attachToHelicopter(Helicopter* helicopter)
    {
        isCarried = true;
        carrier = helicopter;
    }
    virtual void detachFromHelicopter()
    {
        isCarried = false;
        carrier = nullptr;
    }
    /// The point (metres from the object's centre) that hangs on the hinge.
    virtual b2Vec2 getHelicopterOffset() { return b2Vec2(0.0f, -0.2f); }
    virtual ~HelicopterDelegate() = default;

    bool isCarried = false;
    Helicopter* carrier = nullptr;
};
