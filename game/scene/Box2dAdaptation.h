#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class SingleBodyObject;

// Every place where the level code meets Box2D 2.4 instead of the 2.2 series
// its rules were written for. Debian's Box2D keeps its assertions, so each
// call that 2.4 would abort on is checked here first and refused with a log
// line instead.

/// A rope: the two anchors may come closer but never further apart than maxLength.
b2DistanceJointDef makeRopeJointDef(b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                                    const b2Vec2& localAnchorB, float maxLength);

/// Turns a distance joint whose bodies and length are set into a spring of
/// frequency (Hz) and damping ratio; frequency 0 leaves a rigid rod. Negative
/// or non-finite values read as 0.
void setDistanceJointSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio);

/// The same for a mouse (drag) joint whose bodies are set.
void setMouseJointSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio);

/// The element that owns a body; null for bodies no element owns.
SingleBodyObject* getBodyOwner(const b2Body* body);
void setBodyOwner(b2Body* body, SingleBodyObject* owner);

/// Whether b2PolygonShape::Set accepts these corners: after welding corners
/// closer than half the linear slop, the hull keeps three corners and its
/// area, as Box2D computes it, is above b2_epsilon.
bool isPolygonAccepted(const b2Vec2* points, int32_t count);
/// Sets the shape when Box2D accepts the corners; false (shape unchanged) otherwise.
bool setPolygonChecked(b2PolygonShape& shape, const b2Vec2* points, int32_t count);
/// A centred, unrotated box; false for a box without area.
bool setBoxChecked(b2PolygonShape& shape, float halfWidth, float halfHeight);

/// World changes that Box2D refuses during a step, and joints of a body with itself.
b2Body* createBodyChecked(b2World* world, const b2BodyDef& def);
bool destroyBodyChecked(b2World* world, b2Body* body);
b2Joint* createJointChecked(b2World* world, const b2JointDef& def);
bool destroyJointChecked(b2World* world, b2Joint* joint);
b2Fixture* createFixtureChecked(b2Body* body, const b2FixtureDef& def);
bool setTransformChecked(b2Body* body, const b2Vec2& position, float angle);
bool setEnabledChecked(b2Body* body, bool enabled);
/// A ray of zero length reports nothing.
bool rayCastChecked(b2World* world, b2RayCastCallback* callback, const b2Vec2& from, const b2Vec2& to);

/// Impulses and forces always wake the body, as they did before 2.4.
void applyLinearImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point);
void applyForce(b2Body* body, const b2Vec2& force, const b2Vec2& point);
void applyForceToCenter(b2Body* body, const b2Vec2& force);
