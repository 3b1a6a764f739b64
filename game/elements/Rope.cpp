/*
 * Builds a rope as Box2D point bodies strung between two given bodies, then runs, cuts, records
 * and tears it down. Chain order in m_bodies is the shared state: sounds, cuts, drawing points and
 * journal parts all index into it, and a missing joint between neighbours marks the cut. Each
 * update reads the last link's force and the distance between the ends to pick sounds and to
 * switch between slack and taut joints. A cut goes through cutJointAt, split and notifyEnds in
 * that order, and ends those updates for good. Positions are metres in the world and pixels in the
 * public cut and drawing calls.
 */
#include "game/elements/Rope.h"

#include "game/effects/Bungee.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelValues.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/GameRandom.h"
#include "game/shell/MasterGameDesign.h"
#include "nxbuild_generated/RecordLw.pb.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Inverse time steps at which the joints' reaction forces are read.
const float kStretchInverseStep = 59.88024f;
const float kTautInverseStep = 60.0f;
// Size of the impulse on each of the two new points at a cut; the swipe gives only its direction,
// so a long swipe pushes no harder than a short one.
const float kPushStrength = 0.001f;
// The cut point is the middle of one step, so it lies within 1/40 of the link's length of the true
// crossing.
const int32_t kCutWalkSteps = 20;
// the bundled point's mass (density 2, radius 2 level units = 0.02 m); Box2D leaves a
// dynamic body without it massless, and a chain of those solves to NaN
const float kFallbackPointMass = 2.0f * b2_pi * 0.02f * 0.02f;

// The sparks around a cut: two fans of pieces, one along the swipe and one against it.
struct FlashParameters {
    int32_t minCount = 0, maxCount = 0;
    // Each spread is the greatest deviation either way, because it is multiplied by signedUnit().
    float radius = 0.0f, radiusSpread = 0.0f;
    float arc = 0.0f, arcSpread = 0.0f;
    float angleJitter = 0.0f;
    float scaleX = 0.0f, scaleXSpread = 0.0f;
    float scaleY = 0.0f, scaleYSpread = 0.0f;
};
// In member order: 2 to 3 pieces per fan, radius 14 ± 4 pixels, arc 70 ± 20 degrees, 8 degrees of
// jitter, x scale 0.7 ± 0.2, y scale 0.9 ± 0.3.
const FlashParameters kFlash = {2, 3, 14.0f, 4.0f, 70.0f, 20.0f, 8.0f, 0.7f, 0.2f, 0.9f, 0.3f};

// Uniform in [-1, 1].
float signedUnit()
{
    // The divisor is half of 4294967295, so a draw of 0 gives -1 and the largest 32-bit draw gives
    // 1.
    return static_cast<float>(GameRandom::next()) / 2147483647.5f - 1.0f;
}

// Only turns the shift by the body's angle; the caller adds the body's position and the unit stays
// the caller's.
b2Vec2 shifted(const b2Body* body, const b2Vec2& shift)
{
    const Vector turned = rotateVectorFast(Vector{shift.x, shift.y}, body->GetAngle());
    return b2Vec2(turned.x, turned.y);
}

// The sign tells on which side of the line p lies, and the size grows with the distance from it;
// cutPoint relies on both.
float lineValue(const LineCoefficients& line, const b2Vec2& p)
{
    return line.a * p.x + line.b * p.y + line.c;
}

// The design's bone in metres; the default one where it gives none.
float boneLength(const ZDictionary* design)
{
    // The design counts in half pixels, hence the factor 2: the default 10 is 20 pixels. Zero and
    // negative values fall back too, as links() divides by the bone.
    const float bone = descriptionFloat(design, "bone_length", Rope::DEFAULT_BONE_LENGTH);
    return (bone > 0.0f ? bone : Rope::DEFAULT_BONE_LENGTH) * 2.0f / kPixelsPerMetre;
}

} // namespace

// The count a rope of this length asks for, before a scene's allowance can reduce it to one link.
int32_t Rope::linkCount(const ZDictionary* design, float length)
{
    return links(length / kPixelsPerMetre, boneLength(design)).count;
}

Rope::Links Rope::links(float length, float bone)
{
    // Written as negated comparisons so that NaN also ends here and never reaches the division and
    // the integer cast.
    if (!(length > 0.0f) || !(bone > 0.0f))
        return {1, bone > 0.0f ? bone : DEFAULT_BONE_LENGTH * 2.0f / kPixelsPerMetre};
    // With a bone of 0.1 m, a rope of 0.25 m has 2 whole bones and a rest of 0.05, so it gets 3
    // links, the last 0.05 long. A rope of 0.5 m with a bone of 0.25 leaves no rest and gets 2
    // full links.
    const int32_t whole = static_cast<int32_t>(length / bone);
    const float rest = length - bone * static_cast<float>(whole);
    // A rest of practically nothing would make a link of no length, so the last whole bone serves
    // as the last link. A rope shorter than the epsilon still gets one link.
    if (std::fabs(rest) < FLT_EPSILON)
        return {std::max(whole, 1), bone};
    return {whole + 1, rest};
}

float Rope::chainDamping(float averageSpeed)
{
    // Slow ropes are calmed most: the damping is 5 at rest and about 1.1 at 0.5 m/s, then drops
    // straight to 0 above that speed.
    return averageSpeed > DAMPING_SPEED ? 0.0f : 5.0f * std::exp(-3.0f * averageSpeed);
}

float Rope::endDamping(bool taut, float averageSpeed)
{
    if (!taut)
        return 0.0f;
    return averageSpeed > 2.0f ? 0.3f : 0.1f;
}

// Example: on a link from (0, 0) to (20, 0) with a swipe line at x = 7.3 each step is 1 long. The
// sign changes between 7 and 8, so the answer is (7.5, 0).
b2Vec2 Rope::cutPoint(const b2Vec2& p, const b2Vec2& q, const b2Vec2& a, const b2Vec2& b)
{
    const LineCoefficients line = lineThroughPoints(a.x, a.y, b.x, b.y);
    const b2Vec2 step = (1.0f / static_cast<float>(kCutWalkSteps)) * (q - p);
    b2Vec2 s = p;
    for (int32_t k = 0; k < kCutWalkSteps; ++k) {
        const b2Vec2 n = s + step;
        const float fs = lineValue(line, s);
        const float fn = lineValue(line, n);
        // A product of zero counts as a crossing, so a step that ends exactly on the line is
        // accepted.
        if (fs * fn <= 0.0f)
            return 0.5f * (s + n);
        // walking away from the line: it was closest here
        if (std::fabs(fn) > std::fabs(fs))
            return s;
        s = n;
    }
    // Reached when no step met the line or moved away from it, as with a parallel line; the answer
    // is then the q end.
    return s;
}

// The timers count down before they are tested, and a fresh set starts at zero. A new rope
// therefore counts as steady and may swing on its first update if it is near its length and fast
// enough.
int32_t Rope::advanceSoundTimers(SoundTimers& timers, float dt, float ratio, float speed, bool enabled)
{
    int32_t cues = 0;
    timers.swingCooldown -= dt;
    // a swing is heard only once the rope has stayed near its length a while
    timers.steadyTimer = ratio > 1.2f || ratio < 0.8f ? 0.5f : timers.steadyTimer - dt;
    // The cooldown starts only when the cue is given, so a muted rope can swing as soon as its
    // sound is switched on.
    if (timers.steadyTimer <= 0.0f && timers.swingCooldown <= 0.0f && speed >= 2.0f && enabled) {
        cues |= CUE_SWING;
        timers.swingCooldown = 2.0f;
    }
    timers.pullTimer -= dt;
    // Falling below half the length opens a window of 0.4 s in which the rope must snap straight.
    // Going from ratio 0.4 to 0.98 within 0.3 s gives the pull cue; taking 0.5 s gives none.
    // Clearing the timer keeps one snap from sounding twice.
    if (ratio < 0.5f) {
        timers.pullTimer = 0.4f;
    } else if (ratio >= 0.97f && timers.pullTimer > 0.0f && enabled) {
        cues |= CUE_PULL;
        timers.pullTimer = 0.0f;
    }
    return cues;
}

Rope* Rope::readRopeInstance(GameScene* scene, XMLNode* node)
{
    ZString* firstId = node->getAttribute(ZString::createWithCString("body1_id"), nullptr);
    ZString* secondId = node->getAttribute(ZString::createWithCString("body2_id"), nullptr);
    auto* first = firstId ? dynamic_cast<SingleBodyObject*>(scene->findObjectById(firstId)) : nullptr;
    auto* second = secondId ? dynamic_cast<SingleBodyObject*>(scene->findObjectById(secondId)) : nullptr;
    // Both ends are checked before anything is created, so a skipped instance leaves no
    // half-attached rope behind.
    if (!first || !second || !first->body || !second->body) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance without two known body ids is skipped");
        return nullptr;
    }
    // Box2D refuses a joint from a body to itself
    if (first->body == second->body) {
        NX3::log(NX3::LogLevel::Error, "Rope", "rope_instance with both ends on one body is skipped");
        return nullptr;
    }
    auto number = [node](const char* name) {
        return static_cast<float>(node->getIntAttribute(ZString::createWithCString(name), 0));
    };
    Rope* rope = create(scene, first->body, second->body, 4.0f * levelLength(node->getAttributes(), "length"),
                        2.0f * b2Vec2(number("x_shift_1"), number("y_shift_1")),
                        2.0f * b2Vec2(number("x_shift_2"), number("y_shift_2")));
    // Both owners must know the rope, because notifyEnds later asks each of them to detach it
    // after a cut.
    first->attachRope(rope);
    second->attachRope(rope);
    return rope;
}

Rope* Rope::create(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                   const b2Vec2& shift2)
{
    // The rope is returned autoreleased, so a caller that wants to keep it has to retain it or
    // hand it to an owner.
    auto* rope = new Rope();
    rope->initWith(scene, first, second, length, shift1, shift2);
    rope->autorelease();
    return rope;
}

Rope* Rope::createInWorld(b2World* world, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                          const b2Vec2& shift2)
{
    // No scene is set here, so no link allowance applies and the point designs come from the
    // master design.
    auto* rope = new Rope();
    ZDictionary* design = MasterGameDesign::instance()->getParameters(ZString::createWithUtf8("rope_design"));
    rope->initInWorld(world, design, first, second, length, shift1, shift2);
    rope->autorelease();
    return rope;
}

Rope* Rope::initWith(GameScene* scene, b2Body* first, b2Body* second, float length, const b2Vec2& shift1,
                     const b2Vec2& shift2)
{
    // Must be set before initInWorld, which takes the link allowance from the scene and has
    // createPoint read the scene's designs.
    m_scene = scene;
    return initInWorld(scene->getWorld(), scene->getDesign("rope_design"), first, second, length, shift1, shift2);
}

Rope* Rope::initInWorld(b2World* world, ZDictionary* design, b2Body* first, b2Body* second, float length,
                        const b2Vec2& shift1, const b2Vec2& shift2)
{
    BaseElement::init();
    m_world = world;
    m_firstBody = first;
    m_secondBody = second;
    m_shift1 = shift1;
    m_shift2 = shift2;
    // Box2D destroys a body's joints together with the body; as a delegate the rope can drop its
    // joint pointers in jointWillBeDestroyed instead of keeping dead ones.
    DestructionListener::instance()->addDelegate(this);
    m_boneLength = boneLength(design);
    m_stretchHertz = descriptionFloat(design, "stretch_hertz", 0.0f);
    m_length = length / kPixelsPerMetre;
    Links chain = links(m_length, m_boneLength);
    // past the level's allowance the rope is one link, cheap until the load refuses the level
    if (m_scene && !m_scene->takeRopeLinks(chain.count))
        chain = Links{1, m_length};

    // the points share the line from the first end; the last starts on the second
    const int32_t pointCount = chain.count - 1;
    // Three links need two points: one halfway between the ends and one on the second body. The
    // links limit only the greatest distance, so neighbours may start closer together than their
    // link's length.
    const b2Vec2 from = first->GetPosition();
    const b2Vec2 step = pointCount > 0 ? (1.0f / static_cast<float>(pointCount)) * (second->GetPosition() - from)
                                       : b2Vec2_zero;
    m_bodies.push_back(first);
    for (int32_t k = 1; k <= pointCount; ++k)
        m_bodies.push_back(createPoint(from + static_cast<float>(k) * step, false));
    m_bodies.push_back(second);
    // Every link is one bone long except the last, which takes the rest; its joint is kept because
    // its force drives the stretch and taut checks.
    for (size_t i = 0; i + 1 < m_bodies.size(); ++i) {
        const bool last = i + 2 == m_bodies.size();
        b2Joint* link = createRopeLink(m_bodies[i], m_bodies[i + 1], last ? chain.last : m_boneLength);
        if (last)
            m_lastLink = link;
    }
    m_drawer = Bungee::create(this);
    addChild(m_drawer);
    return this;
}

b2Body* Rope::createPoint(const b2Vec2& at, bool cutPiece)
{
    // a freshly built chain is made of menu points; only a cut adds level points
    const char* kind = cutPiece ? "ropeMaterialPoint" : "ropeMaterialPoint_menu";
    ZDictionary* design = m_scene ? m_scene->getDesign(kind)
                                  : MasterGameDesign::instance()->getParameters(ZString::createWithUtf8(kind));
    b2Body* body = design ? createBodyAt(m_world, design, at.x, at.y) : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        body = createBodyChecked(m_world, def);
    }
    if (!body)
        return nullptr;
    // The negated test also catches a NaN mass.
    if (!(body->GetMass() > 0.0f)) {
        NX3::log(NX3::LogLevel::Warning, "Rope", "Rope point design %1 gives no mass; the bundled point's is used", kind);
        const b2MassData mass{kFallbackPointMass, b2Vec2_zero, 0.0f};
        body->SetMassData(&mass);
    }
    // Only bodies made here enter m_points, so dealloc destroys these and never the two end
    // bodies, which belong to others.
    m_points.push_back(body);
    return body;
}

b2Joint* Rope::createRopeLink(b2Body* a, b2Body* b, float maxLength)
{
    // A point that could not be created leaves a gap in the chain rather than a joint on a null
    // body.
    if (!a || !b)
        return nullptr;
    // The shifts are pixels in the end body's own frame and apply at the ends only; the points are
    // joined at their origin.
    const b2Vec2 anchorA = a == m_firstBody ? (1.0f / kPixelsPerMetre) * m_shift1 : b2Vec2_zero;
    const b2Vec2 anchorB = b == m_secondBody ? (1.0f / kPixelsPerMetre) * m_shift2 : b2Vec2_zero;
    b2DistanceJointDef def = makeRopeJointDef(a, b, anchorA, anchorB, maxLength);
    // a single link between the two ends keeps them from passing through each other
    def.collideConnected = a == m_firstBody && b == m_secondBody;
    return createJointChecked(m_world, def);
}

void Rope::update(float delta)
{
    BaseElement::update(delta);
    // After a cut nothing below runs again, so m_stretched keeps its value from the last update
    // before the cut and split can choose the sound by it.
    if (m_cut || m_bodies.size() < 2 || !m_world)
        return;
    updateDamping();
    const float current = getCurrentLength();
    // A rope of no length counts as exactly at its length, which avoids a division by zero.
    const float ratio = m_length > 0.0f ? current / m_length : 1.0f;
    updateSounds(delta, ratio);

    // Read before switchTautness, which may replace the last link with a new joint that has not
    // carried any load yet.
    const float force = m_lastLink ? m_lastLink->GetReactionForce(kStretchInverseStep).Length() : 0.0f;
    m_wasStretched = m_stretched;
    m_stretched = force > STRETCH_FORCE;
    // Sounds only on the change into the stretched state, not on each update spent in it.
    if (m_stretched && !m_wasStretched && m_soundsEnabled)
        playOneOf(SND_GAMEOBJECT_ROPE_STRETCH_01, SND_GAMEOBJECT_ROPE_STRETCH_02);
    switchTautness(force, current);
}

void Rope::updateDamping()
{
    const float average =
        m_speedMean.add((m_firstBody->GetLinearVelocity() - m_secondBody->GetLinearVelocity()).Length());
    const float damping = chainDamping(average);
    // The ends are left out, since they are other objects' bodies; theirs is set below, and only
    // when both have an owner and that owner asks for it.
    for (size_t i = 1; i + 1 < m_bodies.size(); ++i)
        m_bodies[i]->SetLinearDamping(damping);
    SingleBodyObject* firstOwner = getBodyOwner(m_firstBody);
    SingleBodyObject* secondOwner = getBodyOwner(m_secondBody);
    if (!firstOwner || !secondOwner)
        return;
    if (firstOwner->usesRopeDamping())
        m_firstBody->SetLinearDamping(endDamping(m_taut, average));
    if (secondOwner->usesRopeDamping())
        m_secondBody->SetLinearDamping(endDamping(m_taut, average));
}

void Rope::updateSounds(float delta, float ratio)
{
    const int32_t cues = advanceSoundTimers(m_timers, delta, ratio, m_secondBody->GetLinearVelocity().Length(),
                                            m_soundsEnabled);
    if (cues & CUE_SWING)
        playOneOf(SND_GAMEOBJECT_ROPE_SWING_01, SND_GAMEOBJECT_ROPE_SWING_02);
    if (cues & CUE_PULL)
        playOneOf(SND_GAMEOBJECT_ROPE_PULL_01, SND_GAMEOBJECT_ROPE_PULL_02);
}

void Rope::switchTautness(float lastLinkForce, float current)
{
    // A rope of 1 m goes taut at 1.02 m if its last link carries some force. Beyond 1.5 m it goes
    // taut even without force, so a chain that has not yet passed the load on is still caught.
    if (!m_taut && ((lastLinkForce > 0.001f && current > m_length) || current > 1.5f * m_length))
        becomeTaut();
    if (!m_tautJoint || !m_taut)
        return;
    // The reaction acts on the second body, so a positive product with the direction to the first
    // one means the spring pulls. A joint created just above has no impulse yet; it gives 0 and
    // the rope stays taut.
    const b2Vec2 pull = m_tautJoint->GetReactionForce(kTautInverseStep);
    // the spring would push the ends apart: the rope has gone slack
    if (b2Dot(pull, m_firstBody->GetPosition() - m_secondBody->GetPosition()) < 0.0f)
        becomeSlack();
}

void Rope::becomeTaut()
{
    m_taut = true;
    b2Body* beforeLast = m_bodies[m_bodies.size() - 2];
    if (m_lastLink)
        destroyJointChecked(m_world, m_lastLink);
    const b2Vec2 shift1 = (1.0f / kPixelsPerMetre) * m_shift1;
    const b2Vec2 shift2 = (1.0f / kPixelsPerMetre) * m_shift2;
    b2DistanceJointDef last;
    // Initialize fills in anchors and length from the current positions, so the real values must
    // be assigned after it.
    last.Initialize(beforeLast, m_secondBody, beforeLast->GetPosition(), m_secondBody->GetPosition());
    last.localAnchorA = beforeLast == m_firstBody ? shift1 : b2Vec2_zero;
    last.localAnchorB = shift2;
    // What the whole bones leave over: 0.25 m with bones of 0.1 m has 4 bodies, so 0.25 - 2 * 0.1
    // = 0.05. A one-link rope subtracts nothing and gets the full length.
    last.length = m_length - m_boneLength * static_cast<float>(m_bodies.size() - 2);
    last.collideConnected = false;
    setDistanceJointSpring(last, TAUT_LINK_HERTZ, TAUT_LINK_DAMPING);
    m_lastLink = createJointChecked(m_world, last);

    // This spring spans the ends directly, so the load no longer has to travel through the chain
    // of light points.
    b2DistanceJointDef direct;
    direct.bodyA = m_firstBody;
    direct.bodyB = m_secondBody;
    direct.localAnchorA = shift1;
    direct.localAnchorB = shift2;
    direct.length = m_length;
    direct.collideConnected = true;
    setDistanceJointSpring(direct, m_stretchHertz, 0.0f);
    m_tautJoint = createJointChecked(m_world, direct);
}

void Rope::becomeSlack()
{
    m_taut = false;
    destroyJointChecked(m_world, m_tautJoint);
    m_tautJoint = nullptr;
    if (m_lastLink)
        destroyJointChecked(m_world, m_lastLink);
    b2Body* beforeLast = m_bodies[m_bodies.size() - 2];
    // The same remainder as in becomeTaut, now again as a link that only limits the distance.
    m_lastLink =
        createRopeLink(beforeLast, m_secondBody, m_length - m_boneLength * static_cast<float>(m_bodies.size() - 2));
}

void Rope::dealloc()
{
    // Done first, so that destroying the joints and points below does not call back into a rope
    // being taken apart.
    DestructionListener::instance()->removeDelegate(this);
    // a batch may still hold the drawer
    if (m_drawer)
        m_drawer->forgetRope();
    m_drawer = nullptr;
    if (m_world) {
        // The taut joint goes before the search below, which in a one-link rope could otherwise
        // find it instead of the link.
        if (m_tautJoint)
            destroyJointChecked(m_world, m_tautJoint);
        // a link between the two ends goes only with its joint; the points take theirs along
        if (b2Joint* link = m_bodies.size() == 2 ? findJointToBody(m_bodies[0], m_bodies[1]) : nullptr)
            destroyJointChecked(m_world, link);
        for (b2Body* point : m_points)
            destroyBodyChecked(m_world, point);
    }
    forgetWorld();
    BaseElement::dealloc();
}

// Drops the pointers without destroying anything. With no world and an empty chain, update,
// testSwipe and cutAt return early and dealloc leaves Box2D alone.
void Rope::forgetWorld()
{
    m_world = nullptr;
    m_bodies.clear();
    m_points.clear();
    m_lastLink = nullptr;
    m_tautJoint = nullptr;
    m_firstBody = nullptr;
    m_secondBody = nullptr;
}

// Without this, update would read the force of a destroyed joint.
bool Rope::jointWillBeDestroyed(b2Joint* joint)
{
    if (joint == m_lastLink)
        m_lastLink = nullptr;
    if (joint == m_tautJoint)
        m_tautJoint = nullptr;
    return false;
}

void Rope::timelineFinished(Timeline* timeline)
{
    if (timeline && timeline->element)
        timeline->element->markedForRemoval = true;
}

// A null answer for a valid index means that the chain is open there, which is how getPiecePoints
// finds where a piece ends.
b2Joint* Rope::getLink(int32_t i) const
{
    if (i < 0 || i + 1 >= getBodyCount())
        return nullptr;
    b2Body* a = m_bodies[static_cast<size_t>(i)];
    b2Body* b = m_bodies[static_cast<size_t>(i) + 1];
    // a one-link rope pulled taut joins its ends twice; the link is the other joint
    for (b2JointEdge* edge = a->GetJointList(); edge; edge = edge->next) {
        if (edge->other == b && edge->joint != m_tautJoint)
            return edge->joint;
    }
    return nullptr;
}

// Meant for the two ends only: every body other than the first gets the second end's shift.
b2Vec2 Rope::anchorOf(const b2Body* body) const
{
    const b2Vec2 shift = (1.0f / kPixelsPerMetre) * (body == m_firstBody ? m_shift1 : m_shift2);
    return body->GetWorldCenter() + b2Mul(b2Rot(body->GetAngle()), shift);
}

float Rope::getCurrentLength() const
{
    if (!m_firstBody || !m_secondBody)
        return 0.0f;
    return b2Distance(anchorOf(m_firstBody), anchorOf(m_secondBody));
}

// The index is not checked; it must lie between 0 and getBodyCount() - 1.
b2Vec2 Rope::pointPosition(int32_t i) const
{
    const b2Body* body = m_bodies[static_cast<size_t>(i)];
    b2Vec2 at = kPixelsPerMetre * body->GetWorldCenter();
    if (body == m_firstBody)
        at += shifted(body, m_shift1);
    if (body == m_secondBody)
        at += shifted(body, m_shift2);
    return at;
}

bool Rope::testSwipe(float ax, float ay, float bx, float by)
{
    if (m_pieces > 1 || m_bodies.size() < 2 || !m_world)
        return false;
    for (int32_t i = 0; i + 1 < getBodyCount(); ++i) {
        const b2Vec2 p = pointPosition(i);
        const b2Vec2 q = pointPosition(i + 1);
        // cutJointAt runs only for a link that the swipe crosses, and it already removes the
        // joint; a crossed gap without a joint is passed over and the search goes on.
        if (!segmentsIntersect(ax, ay, bx, by, p.x, p.y, q.x, q.y) || !cutJointAt(i))
            continue;
        const b2Vec2 at = cutPoint(p, q, b2Vec2(ax, ay), b2Vec2(bx, by));
        const b2Vec2 swipe(bx - ax, by - ay);
        flash(at, std::atan2(swipe.y, swipe.x) * 180.0f / static_cast<float>(M_PI));
        b2Vec2 push = (1.0f / kPixelsPerMetre) * swipe;
        // A swipe without length has no direction to normalize, so its push stays practically
        // zero.
        if (push.Length() >= FLT_EPSILON)
            push.Normalize();
        split(i, at, kPushStrength * push);
        // The index i counts the chain as it was before split added two points, the same form that
        // cutAt takes.
        if (recorder)
            recorder->recordRopeCut(this, i, at.x, at.y);
        notifyEnds();
        return true;
    }
    return false;
}

void Rope::cutAt(int32_t link, float x, float y)
{
    // After forgetWorld the chain is empty, so the range test also keeps this from touching a
    // world that is gone.
    if (m_pieces > 1 || link < 0 || link + 1 >= getBodyCount() || !cutJointAt(link))
        return;
    split(link, b2Vec2(x, y), b2Vec2_zero);
    notifyEnds();
}

bool Rope::cutJointAt(int32_t link)
{
    // The direct spring has to go first, or it would still hold the ends together across the cut.
    if (m_tautJoint) {
        destroyJointChecked(m_world, m_tautJoint);
        m_tautJoint = nullptr;
    }
    b2Joint* joint = getLink(link);
    if (!joint)
        return false;
    if (joint == m_lastLink)
        m_lastLink = nullptr;
    destroyJointChecked(m_world, joint);
    // From here the rope counts as cut, but the chain has no new ends yet; callers must go on to
    // split.
    ++m_pieces;
    m_cut = true;
    return true;
}

// Puts two unconnected points at the cut. Cutting link 1 of A, p1, p2, B gives A, p1, near, far,
// p2, B: near hangs on p1 and far on p2, and the missing joint between them separates the pieces.
void Rope::split(int32_t link, const b2Vec2& cut, const b2Vec2& impulse)
{
    const size_t i = static_cast<size_t>(link);
    b2Body* a = m_bodies[i];
    b2Body* b = m_bodies[i + 1];
    // Taken before the insertion, after which link + 1 would be the new near point.
    const b2Vec2 pa = pointPosition(link);
    const b2Vec2 pb = pointPosition(link + 1);
    const b2Vec2 at = (1.0f / kPixelsPerMetre) * cut;
    b2Body* near = createPoint(at, true);
    b2Body* far = createPoint(at, true);
    for (b2Body* body : {near, far}) {
        if (body && body->GetType() == b2_dynamicBody)
            applyLinearImpulse(body, impulse, at);
    }
    m_bodies.insert(m_bodies.begin() + static_cast<std::ptrdiff_t>(i) + 1, {near, far});
    // Each stub is as long as its part of the link was at the moment of the cut, so neither piece
    // jerks.
    createRopeLink(a, near, (cut - pa).Length() / kPixelsPerMetre);
    createRopeLink(far, b, (pb - cut).Length() / kPixelsPerMetre);
    // the loose pieces fall light
    for (size_t k = 1; k + 1 < m_bodies.size(); ++k) {
        b2Body* body = m_bodies[k];
        if (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr) {
            fixture->SetDensity(fixture->GetDensity() / 10.0f);
            // Box2D does not update a body's mass on SetDensity; without this call the new density
            // would have no effect.
            body->ResetMassData();
        }
    }
    if (!m_soundsEnabled)
        return;
    if (m_stretched)
        playOneOf(SND_GAMEOBJECT_ROPE_CUT_LONG_01, SND_GAMEOBJECT_ROPE_CUT_LONG_02);
    else
        playOneOf(SND_GAMEOBJECT_ROPE_CUT_SHORT_01, SND_GAMEOBJECT_ROPE_CUT_SHORT_02);
}

// The owners are looked up through the end bodies, so this must run while both ends are still in
// place.
void Rope::notifyEnds()
{
    SingleBodyObject* second = m_secondBody ? getBodyOwner(m_secondBody) : nullptr;
    if (second && second->detachRope(this) && m_drawer)
        m_drawer->hidePieces(false, true);
    SingleBodyObject* first = m_firstBody ? getBodyOwner(m_firstBody) : nullptr;
    if (first && first->detachRope(this) && m_drawer)
        m_drawer->hidePieces(true, false);
}

// Detaching B from A, p1, B cuts link 1 at B's own position, giving A, p1, near, far, B, and then
// drops B. The far point becomes the second end, so the rope no longer refers to the body that is
// going away.
void Rope::detachBody(b2Body* body)
{
    if (!body || m_bodies.size() < 2 || (body != m_firstBody && body != m_secondBody))
        return;
    const bool second = body == m_secondBody;
    // A rope already cut is not cut again; the body is only taken off its end of the chain.
    if (m_pieces == 1) {
        const int32_t link = second ? getBodyCount() - 2 : 0;
        const b2Vec2 at = pointPosition(second ? getBodyCount() - 1 : 0);
        if (cutJointAt(link)) {
            split(link, at, b2Vec2_zero);
            notifyEnds();
        }
    }
    if (second) {
        m_bodies.pop_back();
        m_secondBody = m_bodies.back();
    } else {
        m_bodies.erase(m_bodies.begin());
        m_firstBody = m_bodies.front();
    }
}

void Rope::removeFromScene()
{
    if (!m_scene)
        return;
    GameScene* scene = m_scene;
    // Cleared before the scene is called, so a second call, even from within forgetRope, returns
    // at once.
    m_scene = nullptr;
    markedForRemoval = true;
    scene->forgetRope(this);
}

std::vector<b2Vec2> Rope::getPiecePoints(int32_t piece) const
{
    std::vector<b2Vec2> points;
    int32_t current = 0;
    for (int32_t i = 0; i < getBodyCount() && current <= piece; ++i) {
        if (current == piece)
            points.push_back(pointPosition(i));
        // A missing link closes the current piece; the loop stops once it has passed the piece
        // asked for.
        if (i + 1 < getBodyCount() && !getLink(i))
            ++current;
    }
    return points;
}

std::vector<std::vector<b2Vec2>> Rope::getPiecePoints() const
{
    std::vector<std::vector<b2Vec2>> pieces;
    for (int32_t piece = 0; piece < m_pieces; ++piece) {
        std::vector<b2Vec2> points = getPiecePoints(piece);
        // After forgetWorld the piece count is still at least 1 while the chain is empty, so empty
        // pieces are left out.
        if (!points.empty())
            pieces.push_back(std::move(points));
    }
    return pieces;
}

void Rope::flash(const b2Vec2& at, float swipeDegrees)
{
    // Count, radius and arc are drawn once and shared by both fans, so the two sides match apart
    // from jitter and scale.
    const int32_t count =
        kFlash.minCount + static_cast<int32_t>(GameRandom::below(static_cast<uint32_t>(kFlash.maxCount - kFlash.minCount + 1)));
    const float radius = kFlash.radius + signedUnit() * kFlash.radiusSpread;
    const float arc = kFlash.arc + signedUnit() * kFlash.arcSpread;
    for (float around : {swipeDegrees, swipeDegrees + 180.0f}) {
        for (int32_t k = 0; k < count; ++k) {
            const float n = static_cast<float>(count);
            // Splits the arc into equal slices and aims each piece at the middle of its own. Three
            // pieces on a 60 degree arc sit at -20, 0 and 20 degrees around the fan's direction,
            // before jitter.
            const float beta = around - arc / 2.0f + arc * static_cast<float>(k) / n + arc / (2.0f * n) +
                               signedUnit() * kFlash.angleJitter;
            BaseElement* piece = FlashAnimation::createCopyOfResource(FL_ROPE_PARTICLES, true);
            if (!piece)
                return;
            const float radians = beta * static_cast<float>(M_PI) / 180.0f;
            piece->setAnchorAndParentAnchor(CENTER);
            piece->rotation = beta + 90.0f;
            piece->setPosition(at.x + radius * std::cos(radians), at.y + radius * std::sin(radians));
            piece->setScale(kFlash.scaleX + signedUnit() * kFlash.scaleXSpread,
                            kFlash.scaleY + signedUnit() * kFlash.scaleYSpread);
            // The delegate is set before playing, so that timelineFinished can mark the piece for
            // removal; otherwise played pieces would pile up as children.
            for (int32_t t = 0; t < piece->timelinesCount(); ++t) {
                if (Timeline* timeline = piece->getTimeline(t))
                    timeline->delegate = this;
            }
            piece->playTimeline(0);
            addChild(piece);
        }
    }
}

void Rope::playOneOf(int64_t a, int64_t b)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(GameRandom::below(2) == 0 ? a : b);
}

bool Rope::hasChangedSince(int32_t)
{
    // a point that moved less than this stays where the journal has it
    const float kStill = 0.001f;
    // A cut adds two points, so the sizes differ and the rope counts as changed until it is
    // recorded again.
    if (m_bodies.size() < 2 || m_recordedPoints.size() != m_bodies.size() - 2)
        return true;
    for (size_t i = 1; i + 1 < m_bodies.size(); ++i) {
        // Compared with the last recorded place, not the last step, so slow drift adds up: at
        // 0.0004 m a step the third step reports a change.
        if (m_bodies[i] && (m_bodies[i]->GetPosition() - m_recordedPoints[i - 1]).Length() > kStill)
            return true;
    }
    return false;
}

void Rope::saveState(RecordLw::ObjectState* state, int32_t)
{
    // Velocities go only into full snapshots; other records carry position and angle.
    const bool full = recorder && recorder->isFullSnapshotRequested();
    m_recordedPoints.clear();
    for (size_t i = 1; i + 1 < m_bodies.size(); ++i) {
        const b2Body* body = m_bodies[i];
        RecordLw::PhysicalState* part = state->add_parts();
        // A missing body still writes a part, at the origin, so that part i keeps matching chain
        // body i + 1 when loaded.
        const b2Vec2 at = body ? body->GetPosition() : b2Vec2_zero;
        part->set_x(at.x);
        part->set_y(at.y);
        part->set_angle(body ? body->GetAngle() : 0.0f);
        if (full && body) {
            part->set_linearvelocityx(body->GetLinearVelocity().x);
            part->set_linearvelocityy(body->GetLinearVelocity().y);
            part->set_angularvelocity(body->GetAngularVelocity());
        }
        m_recordedPoints.push_back(at);
    }
}

void Rope::loadState(const RecordLw::ObjectState& state)
{
    // a journal may hold more or fewer parts than the chain has points now
    const size_t points = m_bodies.size() < 2 ? 0 : m_bodies.size() - 2;
    const size_t count = std::min(points, static_cast<size_t>(state.parts_size()));
    for (size_t i = 0; i < count; ++i) {
        b2Body* body = m_bodies[i + 1];
        const RecordLw::PhysicalState& part = state.parts(static_cast<int>(i));
        if (!body)
            continue;
        // The pose is applied only when complete; a part without velocities leaves the body's
        // current ones untouched.
        if (part.has_x() && part.has_y() && part.has_angle())
            body->SetTransform(b2Vec2(part.x(), part.y()), part.angle());
        if (part.has_linearvelocityx() && part.has_linearvelocityy())
            body->SetLinearVelocity(b2Vec2(part.linearvelocityx(), part.linearvelocityy()));
        if (part.has_angularvelocity())
            body->SetAngularVelocity(part.angularvelocity());
    }
}
