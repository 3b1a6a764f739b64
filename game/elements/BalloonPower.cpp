/*
 * Finds where a balloon can be tied or a bomb placed, and runs the hint marks for both.
 * findAttachPoint gathers target fixtures in a box around the tap: one that contains the tap goes
 * to attachInside, otherwise rays towards the candidates' origins pick an outline. isSpotFree
 * probes a ring of points before placeBomb creates anything. World queries work in metres, while
 * hints and new bombs are placed in pixels, 200 to the metre. The y axis grows downwards, so a
 * smaller y is higher up.
 */
#include "game/elements/BalloonPower.h"

#include "game/effects/LevelEffects.h"
#include "game/elements/Bomb.h"
#include "game/elements/GeneralPolygon.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <cmath>
#include <vector>

namespace BalloonPower {

namespace {

const float kPixelsPerMetre = 200.0f;
// the tie point sits this far under the outline's top, or inside it towards the origin
const float kBelowTop = 0.038f;
const float kInside = 0.095f;

// A body without an owner gives TYPE_NONE, which falls to the default case in isBombBlocker and so
// blocks nothing.
int32_t typeOf(const b2Body* body)
{
    const SingleBodyObject* owner = getBodyOwner(body);
    return owner ? owner->type : SingleBodyObject::TYPE_NONE;
}

// Sorts the fixtures of a box query. Returning true lets Box2D go on and false ends the query. A
// fixture that contains the tap replaces the whole list, so when found is set, candidates holds
// exactly that one; otherwise it holds the targets whose bounding boxes merely overlap the search
// box.
class TargetQuery : public b2QueryCallback {
public:
    explicit TargetQuery(const b2Vec2& tap) : point(tap) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!isBalloonTarget(fixture->GetBody()))
            return true;
        if (fixture->TestPoint(point)) {
            found = true;
            candidates.assign(1, fixture);
            return false;
        }
        candidates.push_back(fixture);
        return true;
    }

    b2Vec2 point{0.0f, 0.0f};
    bool found = false;
    std::vector<b2Fixture*> candidates;
};

// The highest point of the body's outline on the tap's vertical, when above the tap.
class UppestYRayCast : public b2RayCastCallback {
public:
    UppestYRayCast(const b2Vec2& tap, b2Body* target) : point(tap), body(target) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& hit, const b2Vec2&, float) override
    {
        // point starts at the tap, so outlines below it are ignored, and it stays at the tap when
        // nothing higher is hit.
        if (fixture->GetBody() == body && hit.y < point.y)
            point = hit;
        // Box2D reports hits in no fixed order; 1 keeps the ray at full length so that a higher
        // hit can still come later.
        return 1.0f;
    }

    b2Vec2 point{0.0f, 0.0f};
    b2Body* body = nullptr;
};

// The target outline nearest the tap along rays towards the candidates' origins.
class NearestOutlineRayCast : public b2RayCastCallback {
public:
    explicit NearestOutlineRayCast(const b2Vec2& tap) : origin(tap) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& hit, const b2Vec2&, float fraction) override
    {
        // Other bodies don't stop the ray, so a target behind a wall can still be found.
        if (!isBalloonTarget(fixture->GetBody()))
            return 1.0f;
        const float d2 = b2DistanceSquared(origin, hit);
        if (!found || d2 < bestDistanceSquared) {
            body = fixture->GetBody();
            hitPoint = hit;
            bestDistanceSquared = d2;
            found = true;
        }
        // Shortens this ray to the hit, so farther fixtures drop out. The best hit is kept across
        // rays, as one callback object serves all candidates.
        return fraction;
    }

    b2Vec2 origin{0.0f, 0.0f};
    b2Body* body = nullptr;
    b2Vec2 hitPoint{0.0f, 0.0f};
    bool found = false;
    float bestDistanceSquared = 0.0f;
};

bool bodyContains(const b2Body* body, const b2Vec2& point)
{
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->TestPoint(point))
            return true;
    }
    return false;
}

// Ties just under the top of the outline above the tap. With a tap at y 2.0 and the top at 1.8,
// the candidate is y 1.838. If the body is too thin there and the candidate falls outside its
// shapes, the tap itself is used.
AttachPoint attachInside(b2World* world, b2Body* body, const b2Vec2& tap)
{
    UppestYRayCast top(tap, body);
    rayCastChecked(world, &top, b2Vec2(tap.x, tap.y - 5.0f), b2Vec2(tap.x, tap.y + 5.0f));
    const b2Vec2 candidate(top.point.x, top.point.y + kBelowTop);
    return {body, bodyContains(body, candidate) ? candidate : tap};
}

} // namespace

bool isBalloonTarget(const b2Body* body)
{
    const SingleBodyObject* owner = getBodyOwner(body);
    if (!owner)
        return false;
    switch (owner->type) {
    case SingleBodyObject::TYPE_CANDY:
    case SingleBodyObject::TYPE_GUBBO:
    case SingleBodyObject::TYPE_BOOKA:
    case SingleBodyObject::TYPE_FIREBALL:
        return true;
    case SingleBodyObject::TYPE_GENERAL_POLYGON:
        // The type tag checked by the case is what permits this cast.
        return !static_cast<const GeneralPolygon*>(owner)->isStatic();
    default:
        return false;
    }
}

bool isBombBlocker(const b2Body* body)
{
    switch (typeOf(body)) {
    case SingleBodyObject::TYPE_CANDY:
    case SingleBodyObject::TYPE_GUBBO:
    case SingleBodyObject::TYPE_THROWER:
    case SingleBodyObject::TYPE_HELICOPTER:
    case SingleBodyObject::TYPE_BOOKA:
    case SingleBodyObject::TYPE_GREMLIN:
    case SingleBodyObject::TYPE_FROG:
        return true;
    default:
        return false;
    }
}

Hint* Hint::create(GameScene* scene, BaseElement* target, bool looping)
{
    auto* hint = new Hint();
    hint->initWithTarget(scene, target, looping);
    hint->autorelease();
    return hint;
}

Hint* Hint::initWithTarget(GameScene* scene, BaseElement* target, bool looping)
{
    // initWith resets m_target to null, so the target has to be stored after this call. A null
    // target leaves the hint at (0, 0).
    initWith(scene, looping, target ? target->x : 0.0f, target ? target->y : 0.0f);
    m_target = target;
    if (m_target)
        m_target->retain();
    return this;
}

Hint* Hint::initWith(GameScene* scene, bool looping, float x, float y)
{
    BaseElement::init();
    m_scene = scene;
    m_target = nullptr;
    setAnchorAndParentAnchor(CENTER);
    if (FlashAnimation* animation = createShownAnimationParts(FL_TUTOR, {CLIP})) {
        if (looping)
            animation->setTimelineLoopTypeForClip(CLIP, Timeline::TIMELINE_REPLAY);
        animation->playTimeline(CLIP);
        animation->setTimelinesDelegate(this);
        addChild(animation);
    }
    setPosition(x, y);
    return this;
}

void Hint::dealloc()
{
    // Balances the retain in initWithTarget, which keeps the target valid for update to read its
    // position.
    if (m_target)
        m_target->release();
    m_target = nullptr;
    AbstractHint::dealloc();
}

void Hint::update(float delta)
{
    AbstractHint::update(delta);
    if (m_target)
        setPosition(m_target->x, m_target->y);
}

void Hint::timelineFinished(Timeline*)
{
    dismiss();
}

void Hint::dismiss()
{
    if (m_scene)
        m_scene->scheduleHintRemoval(this);
}

BombHint* BombHint::create(const Vector& position)
{
    auto* hint = new BombHint();
    hint->init();
    hint->setAnchorAndParentAnchor(CENTER);
    hint->setPosition(position.x, position.y);
    if (FlashAnimation* marker = createShownAnimationParts(FL_TUTOR, {CLIP})) {
        // The clip is set up here but not started; update starts it when the delay runs out.
        marker->setTimelineLoopTypeForClip(CLIP, Timeline::TIMELINE_REPLAY);
        marker->passTouchEventsToAllChildren = true;
        hint->m_marker = marker;
        hint->addChild(marker);
    }
    hint->autorelease();
    return hint;
}

void BombHint::update(float delta)
{
    AbstractHint::update(delta);
    // Once the delay is used up, this return keeps the clip from being restarted on later updates.
    // With a delta of 0.5, the fourth update starts it.
    if (m_delay <= 0.0f)
        return;
    m_delay -= delta;
    if (m_delay <= 0.0f && m_marker)
        m_marker->playTimeline(CLIP);
}

AttachPoint findAttachPoint(b2World* world, float x, float y, float radius)
{
    // Half the side of the search box, in metres: a radius of 100 pixels gives 0.5.
    const float r = radius / kPixelsPerMetre;
    const b2Vec2 tap(x, y);
    TargetQuery query(tap);
    b2AABB box;
    box.lowerBound.Set(x - r, y - r);
    box.upperBound.Set(x + r, y + r);
    world->QueryAABB(&query, box);
    if (query.found)
        return attachInside(world, query.candidates.front()->GetBody(), tap);

    NearestOutlineRayCast rays(tap);
    for (b2Fixture* fixture : query.candidates) {
        // a tap on a body's origin outside its shape casts no ray (Box2D aborts on zero length)
        const b2Vec2 towards = fixture->GetBody()->GetPosition();
        // Written as a negated comparison, so a NaN distance is skipped too.
        if (!((towards - tap).LengthSquared() > 0.0f))
            continue;
        rayCastChecked(world, &rays, tap, towards);
    }
    // The default AttachPoint has a null body, which tells the caller that there is nothing to tie
    // to.
    if (!rays.found || rays.bestDistanceSquared > r)
        return {};
    b2Vec2 inward = rays.hitPoint - rays.body->GetPosition();
    const float length = inward.Length();
    // A hit practically on the body's origin has no usable direction; skipping the division leaves
    // the tie point almost at the hit.
    if (length >= b2_epsilon)
        inward *= 1.0f / length;
    // The vector runs from the origin out to the hit, so subtracting it moves the point into the
    // body: with the origin at (0, 0) and a hit at (0.5, 0), the tie point is (0.405, 0). The body
    // is the one the ray struck, which may differ from the one it was aimed at.
    return {rays.body, rays.hitPoint - kInside * inward};
}

bool isSpotFree(b2World* world, float x, float y)
{
    float angle = 0.0f;
    // The step is a fifth of a full turn in radians, so the samples start at (x + 0.1, y) and lie
    // 72 degrees apart. The centre itself isn't sampled.
    for (int32_t k = 0; k < 5; ++k, angle += 1.2566371f) {
        const b2Vec2 sample(x + 0.1f * std::cos(angle), y + 0.1f * std::sin(angle));
        b2Fixture* fixture = queryFixtureAtPoint(world, sample.x, sample.y);
        if (fixture && fixture->TestPoint(sample) && isBombBlocker(fixture->GetBody()))
            return false;
    }
    return true;
}

Bomb* placeBomb(GameScene* scene, float x, float y)
{
    // A missing scene or world gives null just like a taken spot, so callers need to check the
    // result.
    if (!scene || !scene->getWorld() || !isSpotFree(scene->getWorld(), x, y))
        return nullptr;
    return Bomb::create(scene, x * kPixelsPerMetre, y * kPixelsPerMetre);
}

} // namespace BalloonPower
