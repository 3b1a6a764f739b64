/*
 * Prepares and vets calls into Box2D so that input it would assert on comes back as a refusal:
 * null or false, logged in most cases. Polygon corners go through a rehearsal of Box2D's own hull
 * building before a shape is touched, and changes to the world first ask whether it is stepping.
 * Joint helpers fill in definitions only; the joint exists once the definition goes through the
 * creation call. Bodies carry their owning element as a raw pointer in their user data, which
 * contact code reads back.
 */
#include "game/scene/Box2dAdaptation.h"

#include "nxkit/core/Log.h"

#include <cfloat>
#include <cmath>

namespace {

// Negative values become 0 as well as NaN and infinity, so -3 and NaN both read as 0.
float finiteOrZero(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// True means the caller must give up. The world is locked for the whole step, contact callbacks
// included, so changes wanted there have to wait until the step returns.
bool refuseWhenLocked(const b2World* world, const char* what)
{
    if (!world->IsLocked())
        return false;
    NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Physics, "%1 refused: the world is stepping", what);
    return true;
}

// Box2D's welding and gift-wrapping hull, as b2PolygonShape::Set runs them;
// returns the hull corner count and fills hull.
int32_t buildHull(const b2Vec2* points, int32_t count, b2Vec2* hull)
{
    b2Vec2 ps[b2_maxPolygonVertices];
    int32_t n = 0;
    // Compared with squared distances, hence the square of half the slop.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int32_t i = 0; i < count && i < b2_maxPolygonVertices; ++i) {
        bool unique = true;
        for (int32_t j = 0; j < n; ++j) {
            if (b2DistanceSquared(points[i], ps[j]) < weld) {
                unique = false;
                break;
            }
        }
        if (unique)
            ps[n++] = points[i];
    }
    // Too few distinct corners for a hull: the count is returned and hull stays unfilled, so
    // callers must test for 3 before reading it.
    if (n < 3)
        return n;

    // The rightmost point, the lowest one on a tie, is certain to be a hull corner, so the
    // wrapping can start and end there.
    int32_t i0 = 0;
    float x0 = ps[0].x;
    for (int32_t i = 1; i < n; ++i) {
        const float x = ps[i].x;
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int32_t indices[b2_maxPolygonVertices];
    int32_t m = 0;
    int32_t ih = i0;
    for (;;) {
        // a hull that does not close within the corner limit would overrun Box2D's buffer
        if (m >= b2_maxPolygonVertices)
            return 0;
        indices[m] = ih;
        int32_t ie = 0;
        for (int32_t j = 1; j < n; ++j) {
            // The candidate starts as point 0, which may be the current corner itself; an edge of
            // no length cannot be compared, so the next point replaces it.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - ps[indices[m]];
            const b2Vec2 v = ps[j] - ps[indices[m]];
            const float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the candidate edge, so j takes over
            // and the hull winds counter-clockwise. On a tie the farther point wins, which drops
            // corners lying on an edge: (0,0), (1,0), (2,0), (2,2) gives the hull (2,0), (2,2),
            // (0,0).
            if (c < 0.0f)
                ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared())
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    for (int32_t i = 0; i < m; ++i)
        hull[i] = ps[indices[i]];
    return m;
}

} // namespace

b2DistanceJointDef makeRopeJointDef(b2Body* bodyA, b2Body* bodyB, const b2Vec2& localAnchorA,
                                    const b2Vec2& localAnchorB, float maxLength)
{
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = localAnchorA;
    def.localAnchorB = localAnchorB;
    // A zero, negative or non-finite maxLength still yields a rope of b2_linearSlop.
    const float length = b2Max(finiteOrZero(maxLength), b2_linearSlop);
    def.length = length;
    def.maxLength = length;
    // With no stiffness and a minimum below the maximum, only the upper limit acts, so the rope
    // can go slack.
    def.minLength = 0.0f;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return def;
}

void setDistanceJointSpring(b2DistanceJointDef& def, float frequencyHz, float dampingRatio)
{
    def.length = b2Max(std::isfinite(def.length) ? def.length : 0.0f, b2_linearSlop);
    frequencyHz = finiteOrZero(frequencyHz);
    if (frequencyHz == 0.0f) {
        // Equal limits make Box2D solve the joint as a rigid rod.
        def.minLength = def.length;
        def.maxLength = def.length;
        def.stiffness = 0.0f;
        def.damping = 0.0f;
        return;
    }
    // Stiffness depends on the bodies' masses at this moment, so their fixtures should be in place
    // first. Masses 2 and 2 give an effective mass of 1; at 1 Hz and ratio 0.5 the stiffness is
    // about 39.5 and the damping about 6.28.
    b2LinearStiffness(def.stiffness, def.damping, frequencyHz, finiteOrZero(dampingRatio), def.bodyA, def.bodyB);
    // Wide limits leave the spring alone in control; limits left equal, as for a rod, would
    // override it.
    def.minLength = 0.0f;
    def.maxLength = FLT_MAX;
}

void setMouseJointSpring(b2MouseJointDef& def, float frequencyHz, float dampingRatio)
{
    // If one body has no mass, as a static one does, the other's mass alone sets the stiffness.
    b2LinearStiffness(def.stiffness, def.damping, finiteOrZero(frequencyHz), finiteOrZero(dampingRatio), def.bodyA,
                      def.bodyB);
}

SingleBodyObject* getBodyOwner(const b2Body* body)
{
    return body ? reinterpret_cast<SingleBodyObject*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

void setBodyOwner(b2Body* body, SingleBodyObject* owner)
{
    // The body does not own the element, so this pointer must not be read after the element is
    // gone.
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(owner);
}

bool isPolygonAccepted(const b2Vec2* points, int32_t count)
{
    if (count < 3 || count > b2_maxPolygonVertices)
        return false;
    // NaN would defeat every comparison in the hull search, so corners are checked before it runs.
    for (int32_t i = 0; i < count; ++i) {
        if (!points[i].IsValid())
            return false;
    }
    b2Vec2 hull[b2_maxPolygonVertices];
    const int32_t m = buildHull(points, count, hull);
    if (m < 3)
        return false;
    for (int32_t i = 0; i < m; ++i) {
        const b2Vec2 edge = hull[i + 1 < m ? i + 1 : 0] - hull[i];
        // Written as a negated test so that a NaN length is refused too.
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
            return false;
    }
    // the area as ComputeCentroid and ComputeMass sum it, from the first corner
    float area = 0.0f;
    const b2Vec2 s = hull[0];
    for (int32_t i = 0; i < m; ++i) {
        const b2Vec2 e1 = hull[i] - s;
        const b2Vec2 e2 = (i + 1 < m ? hull[i + 1] : hull[0]) - s;
        // Sums a fan of triangles from the first corner: a 1 by 1 square adds 0.5 twice.
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > b2_epsilon;
}

bool setPolygonChecked(b2PolygonShape& shape, const b2Vec2* points, int32_t count)
{
    if (!isPolygonAccepted(points, count))
        return false;
    // Set receives the original points and builds its own hull from them, so the stored vertices
    // may be fewer or in another order.
    shape.Set(points, count);
    return true;
}

bool setBoxChecked(b2PolygonShape& shape, float halfWidth, float halfHeight)
{
    const b2Vec2 corners[4] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
                               {-halfWidth, halfHeight}};
    // A half width of 0 welds the four corners into two, which is refused.
    if (!isPolygonAccepted(corners, 4))
        return false;
    shape.SetAsBox(halfWidth, halfHeight);
    return true;
}

b2Body* createBodyChecked(b2World* world, const b2BodyDef& def)
{
    if (refuseWhenLocked(world, "CreateBody"))
        return nullptr;
    return world->CreateBody(&def);
}

bool destroyBodyChecked(b2World* world, b2Body* body)
{
    if (!body || refuseWhenLocked(world, "DestroyBody"))
        return false;
    // Box2D also destroys the body's fixtures and joints, so pointers to those die with it.
    world->DestroyBody(body);
    return true;
}

b2Joint* createJointChecked(b2World* world, const b2JointDef& def)
{
    if (refuseWhenLocked(world, "CreateJoint"))
        return nullptr;
    if (!def.bodyA || !def.bodyB || def.bodyA == def.bodyB) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Physics, "CreateJoint refused: a joint needs two bodies");
        return nullptr;
    }
    // Box2D picks the joint class from def.type, so def must refer to a complete definition of
    // that type, not a sliced base copy.
    return world->CreateJoint(&def);
}

bool destroyJointChecked(b2World* world, b2Joint* joint)
{
    if (!joint || refuseWhenLocked(world, "DestroyJoint"))
        return false;
    world->DestroyJoint(joint);
    return true;
}

b2Fixture* createFixtureChecked(b2Body* body, const b2FixtureDef& def)
{
    if (refuseWhenLocked(body->GetWorld(), "CreateFixture"))
        return nullptr;
    // The shape is cloned, so the one in def may be a temporary. A fixture with density also
    // updates the body's mass.
    return body->CreateFixture(&def);
}

bool setTransformChecked(b2Body* body, const b2Vec2& position, float angle)
{
    if (!position.IsValid() || !std::isfinite(angle)) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Physics, "SetTransform refused: not a finite position");
        return false;
    }
    if (refuseWhenLocked(body->GetWorld(), "SetTransform"))
        return false;
    body->SetTransform(position, angle);
    return true;
}

bool setEnabledChecked(b2Body* body, bool enabled)
{
    if (refuseWhenLocked(body->GetWorld(), "SetEnabled"))
        return false;
    body->SetEnabled(enabled);
    return true;
}

bool rayCastChecked(b2World* world, b2RayCastCallback* callback, const b2Vec2& from, const b2Vec2& to)
{
    // The squared length must be above 0, so points close enough for it to underflow are refused
    // as well. Casting only reads the world, so no lock check is needed.
    if (!from.IsValid() || !to.IsValid() || !((to - from).LengthSquared() > 0.0f)) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Physics, "RayCast refused: the ray has no length");
        return false;
    }
    world->RayCast(callback, from, to);
    return true;
}

void applyLinearImpulse(b2Body* body, const b2Vec2& impulse, const b2Vec2& point)
{
    // The point is in world coordinates; off the centre of mass, the impulse also spins the body.
    // Without the wake flag, Box2D would ignore it on a sleeping body.
    body->ApplyLinearImpulse(impulse, point, true);
}

void applyForce(b2Body* body, const b2Vec2& force, const b2Vec2& point)
{
    body->ApplyForce(force, point, true);
}

void applyForceToCenter(b2Body* body, const b2Vec2& force)
{
    body->ApplyForceToCenter(force, true);
}
