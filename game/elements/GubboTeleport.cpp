/*
 * Tests whether the character fits at a point and moves it there in two animated stages.
 * teleportTo frees it from thrower, helicopter and ropes, stores the target and starts the vanish
 * timeline; the body is not moved until that timeline ends. teleportTimelineFinished then places
 * the body and starts the appear timeline, whose end returns the state to IDLE. m_teleportTarget
 * carries the point from the first call to the second.
 */
#include "game/elements/Gubbo.h"

#include "game/elements/Helicopter.h"
#include "game/elements/Rope.h"
#include "game/elements/Thrower.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"

#include <cmath>
#include <set>

namespace {

// Shape points are shrunk to 55 percent towards the body's origin before testing, so a target
// close beside an obstacle can still be accepted.
const float kSampleScale = 0.55f;
const float kSamePoint = 0.0001f;
// the character drifts up a little as it reappears
const b2Vec2 kAppearDrift(0.0f, -0.75f);

// Points closer than 0.0001 m on both axes are the same sample.
struct SampleOrder {
    bool operator()(const b2Vec2& a, const b2Vec2& b) const
    {
        // x decides unless both values lie within the tolerance, then y does: (1.00000, 2) and
        // (1.00005, 2) count as equal, so a set refuses the second.
        if (std::fabs(a.x - b.x) > kSamePoint)
            return a.x + kSamePoint < b.x;
        return a.y + kSamePoint < b.y;
    }
};

// Stars, candies, clovers and fruit are passed through; other elements fill their shapes.
bool blocksTeleport(const b2Fixture* fixture, const b2Vec2& point)
{
    const SingleBodyObject* owner = getBodyOwner(fixture->GetBody());
    // A body without an owner never blocks, and the exact shape test drops a hit whose fixture
    // does not contain the point.
    if (!owner || !fixture->TestPoint(point))
        return false;
    switch (owner->type) {
    case SingleBodyObject::TYPE_CANDY:
    case SingleBodyObject::TYPE_STAR:
    case SingleBodyObject::TYPE_CLOVER:
    case SingleBodyObject::TYPE_FRUIT:
        return false;
    default:
        return true;
    }
}

} // namespace

bool Gubbo::canTeleportTo(const b2Vec2& point)
{
    if (m_state == SAD || !body || !world)
        return false;
    const b2Rot rotation(body->GetAngle());
    std::set<b2Vec2, SampleOrder> tested;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetType() != b2Shape::e_polygon)
            continue;
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int32_t i = 0; i < shape->m_count; ++i) {
            const b2Vec2& v = shape->m_vertices[i];
            const b2Vec2& next = shape->m_vertices[(i + 1) % shape->m_count];
            // Corners and edge midpoints are both sampled, so a box gives eight points; the
            // midpoints catch something narrow lying between two corners.
            for (const b2Vec2& offset : {v, 0.5f * (v + next)}) {
                const b2Vec2 sample = point + b2Mul(rotation, kSampleScale * offset);
                // Polygons that share a corner would query the world twice for the same spot.
                if (!tested.insert(sample).second)
                    continue;
                b2Fixture* found = queryFixtureAtPoint(world, sample.x, sample.y);
                if (found && blocksTeleport(found, sample))
                    return false;
            }
        }
    }
    return true;
}

void Gubbo::teleportTo(const b2Vec2& point)
{
    if (thrower) {
        thrower->release(this);
        releaseThrower();
    }
    // the hinge is destroyed at the helicopter's next update, before the move
    if (carrier)
        carrier->releaseIfCarrying(this);
    if (scene) {
        ZArray<BaseElement>* ropes = scene->getList(GameScene::ROPES);
        for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
            if (auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i)))
                rope->detachBody(body);
        }
    }
    m_teleportTarget = point;
    playAnimation(-1);
    start(vanishTimeline());
    m_state = TELEPORTING;
}

bool Gubbo::teleportTimelineFinished(int32_t index)
{
    if (index == vanishTimeline()) {
        if (body) {
            setTransformChecked(body, m_teleportTarget, 0.0f);
            // A static body has no velocity to set, so it is only placed.
            if (body->GetType() != b2_staticBody) {
                body->SetAwake(true);
                // a character that gravity does not pull would drift up and out of the level
                body->SetLinearVelocity(body->GetGravityScale() > 0.0f ? kAppearDrift : b2Vec2_zero);
                body->SetAngularVelocity(0.0f);
            }
            copyBodyPlacement();
        }
        resetFigure();
        start(appearTimeline());
        return true;
    }
    if (index == appearTimeline()) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
        return true;
    }
    return false;
}
