/*
 * Catches one load at a time and carries it on a hinge along the path. preSolve runs within the
 * physics step, so it only records the load and sets CAUGHT; the next update calls attach, which
 * sets PULLING, then pull steers the load until it is close enough for hang to make the joint and
 * set CARRYING. Letting go, by a tap, by another object or by a swap, goes through release, which
 * queues the joint for update to destroy. m_load and m_loadBody are set and cleared as a pair.
 */
#include "game/elements/Helicopter.h"

#include "game/elements/GeneralPolygon.h"
#include "game/elements/HelicopterDelegate.h"
#include "game/elements/LoopingSounds.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"

#include <algorithm>
#include <cmath>

namespace {

const int64_t kCatchSounds[] = {SND_CHARACTER_HELICOPTER_THROW_CATCH_01, SND_CHARACTER_HELICOPTER_THROW_CATCH_02};
// the hinge's point on the helicopter, metres below its centre
const float kHingeDepth = 0.13f;
const float kSpinLimit = 2.0f;
const float kSpinDamping = 0.65f;

// (−π, π], by whole turns
float wrapAngle(float angle)
{
    // fmod leaves less than one whole turn, so one correction is enough: 3.5π becomes 1.5π and
    // then -0.5π.
    double a = std::fmod(static_cast<double>(angle), 2.0 * M_PI);
    if (a > M_PI)
        a -= 2.0 * M_PI;
    else if (a <= -M_PI)
        a += 2.0 * M_PI;
    return static_cast<float>(a);
}

} // namespace

int32_t Helicopter::s_helicopterCount = 0;

Helicopter* Helicopter::create(GameScene* scene, ZDictionary* attributes)
{
    auto* helicopter = new Helicopter();
    helicopter->initWith(scene, attributes);
    helicopter->autorelease();
    return helicopter;
}

ZDictionary* Helicopter::getDesign()
{
    return scene ? scene->getDesign("helicopter") : nullptr;
}

Helicopter* Helicopter::initWith(GameScene* owner, ZDictionary* attributes)
{
    scene = owner;
    ZDictionary* design = designWith(attributes);
    setDescriptionString(design, "normalizeShape", "true");
    // The body is made before the base initialiser runs, because that one sets normalizeShape to
    // "false" in the same dictionary.
    b2Body* made = createBodyFromAttributes(owner->getWorld(), design);
    MovableBodyObject::initWith(owner, design, 0);
    setBody(made);
    showPath = true;

    // the pick-up goes on into carrying, the release back into idle flight
    m_clips.load(this, FL_HELICOPTER, {CLIP_IDLE, CLIP_CARRYING},
                 {{CLIP_PICK_UP, CLIP_CARRYING}, {CLIP_RELEASE, CLIP_IDLE}}, nullptr);
    m_clips.show();
    m_clips.play(CLIP_IDLE);
    type = TYPE_HELICOPTER;
    m_firstFrame = true;
    DestructionListener::instance()->addDelegate(this);
    ContactListener::instance()->addPreSolveDelegate(this, this);
    // Only the first live helicopter starts the loop, so several in a level do not stack the same
    // sound.
    if (s_helicopterCount == 0)
        LoopingSounds::instance()->play(SND_CHARACTER_HELICOPTER_IDLE);
    ++s_helicopterCount;
    return this;
}

void Helicopter::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    DestructionListener::instance()->removeDelegate(this);
    --s_helicopterCount;
    MovableBodyObject::dealloc();
}

void Helicopter::playAnimation(int32_t kind)
{
    // A load caught on the first frame goes straight to the carrying clip, with no catch sound and
    // no pick-up.
    if (kind == PLAY_CARRY) {
        m_clips.play(CLIP_CARRYING);
        return;
    }
    if (kind != PLAY_CATCH && kind != PLAY_RELEASE)
        return;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(kCatchSounds[GameRandom::below(2)]);
    m_clips.play(kind == PLAY_CATCH ? CLIP_PICK_UP : CLIP_RELEASE);
}

bool Helicopter::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    // Only a candy can be replaced by another catch; any other load, or a running cooldown,
    // refuses the contact.
    if ((m_load && !m_loadIsCandy) || m_catchCooldown > 0.0f)
        return false;
    SingleBodyObject* picked = nullptr;
    HelicopterDelegate* candidate = nullptr;
    if (second == this)
        candidate = dynamic_cast<HelicopterDelegate*>(first);
    else if (first == this)
        candidate = dynamic_cast<HelicopterDelegate*>(second);
    // An object already carried is refused, so two helicopters cannot hold the same load.
    if (!candidate || candidate->isCarried)
        return false;
    // while the candy hangs here, the character that touches takes its place and the candy falls
    if ((m_loadIsCandy || !m_load) && second == this && first->type == TYPE_GUBBO) {
        m_keepUpright = true;
        if (!m_firstFrame)
            NX3::getEventBus()->post(Events::Game::HelicopterCaughtCharacter{});
        if (m_loadIsCandy) {
            m_loadIsCandy = false;
            // The candy cannot be let go inside the step, so its pair is kept here for the next
            // update while m_load already names the character.
            m_pendingRelease = Held(m_load, m_loadBody);
        }
        m_load = candidate;
        picked = first;
    }
    if (!m_load) {
        auto* polygon = dynamic_cast<GeneralPolygon*>(first);
        if (second == this && first->type == TYPE_GENERAL_POLYGON && polygon &&
            polygon->getShapeType() == GeneralPolygon::CIRCLE) {
            // Balls and candies hang at the angle they arrive with, while the character, a
            // fireball or a booka is turned upright.
            m_keepUpright = false;
            m_loadIsCandy = false;
        } else if (second == this && first->type == TYPE_CANDY) {
            m_keepUpright = false;
            m_loadIsCandy = true;
        } else if (first == this && (second->type == TYPE_FIREBALL || second->type == TYPE_BOOKA)) {
            m_keepUpright = true;
            m_loadIsCandy = false;
        } else {
            return false;
        }
        m_load = candidate;
        picked = first == this ? second : first;
    }
    if (!picked)
        return false;
    m_loadBody = picked->body;
    m_state = CAUGHT;
    return true;
}

void Helicopter::attach(bool firstFrame)
{
    if (!m_load)
        return;
    playAnimation(firstFrame ? PLAY_CARRY : PLAY_CATCH);
    m_state = PULLING;
    m_load->attachToHelicopter(this);
    if (m_loadBody) {
        m_savedAngularDamping = m_loadBody->GetAngularDamping();
        // The extra damping calms the swinging, and the added 2 works even for a load with none of
        // its own: 0 becomes 2 and 0.5 becomes 3.5. release puts the saved value back.
        m_loadBody->SetAngularDamping(m_savedAngularDamping * 3.0f + 2.0f);
    }
}

void Helicopter::forgetLoad()
{
    m_joint = nullptr;
    m_load = nullptr;
    m_loadBody = nullptr;
    m_loadIsCandy = false;
    m_state = FREE;
}

void Helicopter::update(float delta)
{
    MovableBodyObject::update(delta);
    // a load whose body went (a burnt fireball) cannot be pulled or let go any more
    if (m_load) {
        // The cast goes across from the delegate to the element that owns the body; a body other
        // than the stored one means the stored pointer must not be used again.
        auto* element = dynamic_cast<SingleBodyObject*>(m_load);
        if (!element || element->body != m_loadBody || !m_loadBody)
            forgetLoad();
    }
    if (m_catchCooldown > 0.0f)
        m_catchCooldown -= delta;
    if (m_state == CAUGHT) {
        // The swapped-out candy goes first: release reads the old saved damping and sets FREE, and
        // attach then overwrites both for the new load.
        if (m_pendingRelease.first && m_pendingRelease.second)
            release(m_pendingRelease);
        m_pendingRelease = Held(nullptr, nullptr);
        attach(m_firstFrame);
    }
    m_firstFrame = false;
    // Hinges let go since the last update, or just above, are destroyed before pull can make a new
    // one.
    for (b2Joint* hinge : m_jointsToDestroy)
        destroyJointChecked(world, hinge);
    m_jointsToDestroy.clear();
    if (m_state == PULLING)
        pull();
    if (m_loadBody && m_loadBody->GetType() != b2_staticBody && m_loadBody->GetAngularVelocity() >= kSpinLimit)
        m_loadBody->SetAngularVelocity(m_loadBody->GetAngularVelocity() * kSpinDamping);
}

void Helicopter::pull()
{
    if (!body || !m_loadBody || !m_load)
        return;
    const b2Vec2 target = body->GetPosition() + b2Vec2(0.0f, HANG_DEPTH);
    b2Vec2 d = target - m_loadBody->GetPosition();
    // A path that waits for contact begins to move here; once it is moving, the repeated calls
    // change nothing.
    startPendingMotion();
    // The limit is about 0.11 m. At 60 updates a second the load covers about 0.067 m each time,
    // so it does not jump across the zone.
    if (d.LengthSquared() < HANG_DISTANCE_SQUARED) {
        hang(target);
        return;
    }
    if (m_loadBody->GetType() == b2_staticBody)
        return;
    d.Normalize();
    const b2Vec2 velocity = PULL_SPEED * d;
    m_loadBody->SetLinearVelocity(velocity);
    // Turns the load back towards zero at a rate that shrinks with the angle: 0.5 rad gives -4
    // rad/s. Wrapping makes it take the shorter way round.
    if (m_keepUpright)
        m_loadBody->SetAngularVelocity(-8.0f * wrapAngle(m_loadBody->GetAngle()));
    if (velocity.LengthSquared() > 0.0f || (m_keepUpright && m_loadBody->GetAngularVelocity() != 0.0f))
        m_loadBody->SetAwake(true);
}

void Helicopter::hang(const b2Vec2& target)
{
    // Without wrapping, an upright load that had spun twice would start two turns outside the
    // hinge's limits of 1 rad either way.
    const float angle = wrapAngle(m_loadBody->GetAngle());
    setTransformChecked(m_loadBody, target, angle);
    b2RevoluteJointDef def;
    def.bodyA = body;
    def.bodyB = m_loadBody;
    def.collideConnected = false;
    def.localAnchorA.Set(0.0f, kHingeDepth);
    // An upright load takes the offset in its own axes. Otherwise the offset is applied in world
    // axes from the centre of mass and converted, so the load hangs from the same side however it
    // is turned.
    def.localAnchorB = m_keepUpright ? m_load->getHelicopterOffset()
                                     : m_loadBody->GetLocalPoint(m_loadBody->GetWorldCenter() +
                                                                 m_load->getHelicopterOffset());
    // The limits count from this angle, so a load that is not kept upright may swing 1 rad to
    // either side of the angle it arrived with.
    def.referenceAngle = m_keepUpright ? 0.0f : angle;
    def.enableLimit = true;
    def.lowerAngle = -1.0f;
    def.upperAngle = 1.0f;
    // A motor with target speed 0 and a small torque acts as friction in the hinge.
    def.enableMotor = true;
    def.motorSpeed = 0.0f;
    def.maxMotorTorque = 0.003f;
    m_joint = createJointChecked(world, def);
    m_state = CARRYING;
}

void Helicopter::release(Held held)
{
    if (!held.first)
        return;
    playAnimation(PLAY_RELEASE);
    held.first->detachFromHelicopter();
    // There is no hinge yet when the load is let go during the pull. In a swap, this is still the
    // candy's hinge, as the new load has not been hung.
    if (m_joint) {
        m_jointsToDestroy.push_back(m_joint);
        m_joint = nullptr;
    }
    if (held.second)
        held.second->SetAngularDamping(m_savedAngularDamping);
    // the pair given may be the load itself
    if (held.first == m_load) {
        m_load = nullptr;
        m_loadBody = nullptr;
        m_loadIsCandy = false;
    }
    // Without the pause, a load still touching the helicopter would be caught again at once.
    m_catchCooldown = CATCH_COOLDOWN;
    m_state = FREE;
}

void Helicopter::releaseIfCarrying(HelicopterDelegate* object)
{
    if (object && object == m_load)
        release(Held(m_load, m_loadBody));
}

bool Helicopter::onTouchDown(const NX::Touch& touch)
{
    if (!m_load || !body)
        return false;
    const b2Vec2 at(touch.x, touch.y);
    // Touches are in pixels and bodies in metres, so the positions are scaled before comparing.
    const bool onHelicopter = b2Distance(at, kPixelsPerMetre * body->GetPosition()) < TOUCH_REACH;
    const bool onLoad = m_loadBody && b2Distance(at, kPixelsPerMetre * m_loadBody->GetPosition()) < LOAD_TOUCH_REACH;
    if (!onHelicopter && !onLoad)
        return false;
    release(Held(m_load, m_loadBody));
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::HELICOPTER);
    return true;
}

bool Helicopter::jointWillBeDestroyed(b2Joint* joint)
{
    // Box2D destroys joints together with their body, so a queued hinge must leave the list or
    // update would destroy it a second time.
    m_jointsToDestroy.erase(std::remove(m_jointsToDestroy.begin(), m_jointsToDestroy.end(), joint),
                            m_jointsToDestroy.end());
    // the hinge goes with a body: with the load's, the load is gone; with this one's, nothing is held
    if (joint == m_joint)
        forgetLoad();
    return false;
}

void Helicopter::saveState(RecordLw::ObjectState* message, int32_t frame)
{
    if (!body)
        return;
    // the path drives it: its place is all a replay needs
    savePlace(message, frame, false);
}

