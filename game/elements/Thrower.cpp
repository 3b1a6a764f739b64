/*
 * Catches an object that touches it, holds it with a revolute joint and throws it on a tap. The
 * contact callbacks only note objects: the next one to catch in m_pending or, while a load is
 * held, the touching ones in m_candidates. The update then does the joining, taking a hand-over
 * first, then the pending object, then the oldest candidate. A load may be another thrower with
 * its own load, so holders form chains, followed outwards through each object's thrower and
 * inwards through m_caught.
 */
#include "game/elements/Thrower.h"

#include "game/elements/GeneralPolygon.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LwRecorder.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

const int64_t kCatchSounds[] = {SND_CHARACTER_THROWER_CATCH_02, SND_CHARACTER_THROWER_CATCH_03};
const int64_t kThrowSounds[] = {SND_CHARACTER_THROWER_THROW_04, SND_CHARACTER_THROWER_THROW_05};

bool isCatchable(int32_t type)
{
    switch (type) {
    case SingleBodyObject::TYPE_GENERAL_POLYGON:
    case SingleBodyObject::TYPE_CANDY:
    case SingleBodyObject::TYPE_GUBBO:
    case SingleBodyObject::TYPE_THROWER:
    case SingleBodyObject::TYPE_BOOKA:
    case SingleBodyObject::TYPE_GREMLIN:
    case SingleBodyObject::TYPE_FIREBALL:
        return true;
    default:
        return false;
    }
}

void playOneOf(const int64_t (&sounds)[2])
{
    if (SoundMgr* manager = SoundMgr::instance())
        manager->play(sounds[GameRandom::below(2)]);
}

} // namespace

Thrower* Thrower::create(GameScene* scene, ZDictionary* attributes)
{
    auto* thrower = new Thrower();
    thrower->initWith(scene, attributes);
    thrower->autorelease();
    return thrower;
}

ZDictionary* Thrower::getDesign()
{
    return scene ? scene->getDesign("thrower") : nullptr;
}

Thrower* Thrower::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    ZDictionary* description = designWith(attributes);
    description->setObjectForKey(ZString::createWithCString("true"), ZString::createWithCString("normalizeShape"));
    setBody(createBodyFromAttributes(world, description));
    type = TYPE_THROWER;
    // the back part shows behind a held load, the front part is the thrower itself
    m_back.load(this, FL_THROWER, {CLIP_BACK_HOLD}, {{CLIP_BACK_CATCH, CLIP_BACK_HOLD}}, this);
    // Only the back part reports its finished clips to this object; the front part returns to idle
    // or hold through its clip pairs.
    m_front.load(this, FL_THROWER, {CLIP_IDLE, CLIP_HOLD}, {{CLIP_CATCH, CLIP_HOLD}, {CLIP_THROW, CLIP_IDLE}}, nullptr);
    m_front.show();
    m_front.play(CLIP_IDLE);
    // Without a configured power the throw has no impulse and merely lets the load go.
    m_power = descriptionFloat(owner->getDesign("thrower_design"), "power", 0.0f);
    ContactListener::instance()->addPreSolveDelegate(this, this);
    ContactListener::instance()->addContactFinishedDelegate(this, this);
    return this;
}

void Thrower::drawPass(int32_t pass)
{
    drawChildInFrame(pass == 0 ? m_back.getAnimation() : m_front.getAnimation());
}

void Thrower::dealloc()
{
    // The listener was given this object as a delegate, so both registrations must end before the
    // object does.
    ContactListener::instance()->removePreSolveDelegate(this);
    ContactListener::instance()->removeContactFinishedDelegate(this);
    SingleBodyObject::dealloc();
}

// Stops below this thrower. For a candy held by A, which B holds, a third thrower gets B, while B
// itself gets A and never itself.
SingleBodyObject* Thrower::outermost(SingleBodyObject* object)
{
    while (object && object->thrower && object->thrower != this)
        object = object->thrower;
    return object;
}

bool Thrower::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    SingleBodyObject* object = nullptr;
    if (first == this && (second->type == TYPE_THROWER || second->type == TYPE_BOOKA || second->type == TYPE_GREMLIN ||
                          second->type == TYPE_FIREBALL)) {
        object = second;
    } else if (second == this && (first->type == TYPE_GENERAL_POLYGON || first->type == TYPE_CANDY ||
                                  first->type == TYPE_GUBBO || first->type == TYPE_THROWER)) {
        // Of the general polygons only circles qualify; an object that isn't one passes, as the
        // cast gives null.
        auto* polygon = dynamic_cast<GeneralPolygon*>(first);
        if (!polygon || polygon->getShapeType() == GeneralPolygon::CIRCLE)
            object = first;
    }
    // While loaded, touching objects queue up once each, in order of arrival, for when the load is
    // gone.
    if (m_caught) {
        if (object && std::find(m_candidates.begin(), m_candidates.end(), object) == m_candidates.end())
            m_candidates.push_back(object);
        return false;
    }
    if (!object || !isCatchable(object->type))
        return false;
    // An object held elsewhere is caught together with its holders, by taking the outermost one.
    m_pending = outermost(object);
    return true;
}

bool Thrower::contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    if ((first == this || second == this) && !m_candidates.empty()) {
        for (SingleBodyObject* gone : {first, second})
            m_candidates.erase(std::remove(m_candidates.begin(), m_candidates.end(), gone), m_candidates.end());
    }
    return false;
}

// Distance from the thrower's centre to the load's, in physics units. A ball of radius 0.5 sits at
// 0.44; the default case serves throwers.
float Thrower::holdOffsetFor(SingleBodyObject* object)
{
    switch (object->type) {
    case TYPE_GENERAL_POLYGON: {
        const b2Fixture* fixture = object->body ? object->body->GetFixtureList() : nullptr;
        return fixture ? fixture->GetShape()->m_radius - 0.06f : 0.0f;
    }
    case TYPE_CANDY:
    case TYPE_BOOKA:
        return 0.1f;
    case TYPE_GUBBO:
        return 0.23f;
    case TYPE_GREMLIN:
        return 0.17f;
    case TYPE_FIREBALL:
        return 0.15f;
    default:
        return 0.26f;
    }
}

void Thrower::placeLoad()
{
    // the element's height stays 0: the load starts on the thrower's centre and the joint lifts it
    const float a = body->GetAngle();
    // The direction is the thrower's up, with y growing downwards: angle 0 gives (0, -1), a
    // quarter turn gives (1, 0).
    setTransformChecked(m_caught->body, body->GetPosition() + height * m_holdOffset * b2Vec2(std::sin(a), -std::cos(a)), a);
    if (m_caught->body->GetType() != b2_staticBody)
        m_caught->body->SetLinearVelocity(b2Vec2_zero);
}

void Thrower::repositionChain()
{
    // catches refuse a chain holding the catcher, so the chain ends
    for (Thrower* holder = this; holder && holder->body && holder->m_caught && holder->m_caught->body;) {
        holder->placeLoad();
        SingleBodyObject* load = holder->m_caught;
        holder = load->type == TYPE_THROWER ? static_cast<Thrower*>(load) : nullptr;
    }
}

// Returns false without changing anything when the catch is refused, so the caller may try again
// at a later update.
bool Thrower::tryCatch(SingleBodyObject* object)
{
    if (m_caught || m_cooldown > 0.0f || !body || !object->body)
        return false;
    // no catching a chain of throwers that holds this one
    for (SingleBodyObject* link = object; link && link->type == TYPE_THROWER;) {
        // If A holds B and B tries to catch A, the walk goes from A to its load B, which is this
        // thrower, and refuses. Without this the chain would become a ring and repositionChain
        // would not end.
        link = static_cast<Thrower*>(link)->m_caught;
        if (link == this)
            return false;
    }
    playOneOf(kCatchSounds);
    m_back.show();
    m_back.play(CLIP_BACK_CATCH);
    m_front.play(CLIP_CATCH);
    // The offset and m_caught must both be set before placeLoad, which reads them.
    m_holdOffset = holdOffsetFor(object);
    m_caught = object;
    object->setThrower(this);
    placeLoad();
    if (object->body->GetType() != b2_staticBody)
        object->body->SetAngularVelocity(0.0f);
    // The caught thrower has just been moved, so its own loads have to follow it.
    if (object->type == TYPE_THROWER)
        static_cast<Thrower*>(object)->repositionChain();
    b2RevoluteJointDef def;
    def.bodyA = body;
    def.bodyB = object->body;
    def.collideConnected = false;
    def.localAnchorA.SetZero();
    // Pinning the load's local point (0, offset) to the thrower's centre puts the load's centre
    // that far above it.
    def.localAnchorB.Set(0.0f, m_holdOffset);
    def.referenceAngle = 0.0f;
    // Equal limits of zero lock the load to the thrower's angle, so the two turn as one.
    def.enableLimit = true;
    def.lowerAngle = 0.0f;
    def.upperAngle = 0.0f;
    createJointChecked(world, def);
    if (scene && scene->getRecorder())
        scene->getRecorder()->requestFullSnapshot();
    return true;
}

void Thrower::throwCaught()
{
    if (!m_caught)
        return;
    playOneOf(kThrowSounds);
    m_back.play(CLIP_BACK_THROW);
    m_front.play(CLIP_THROW);
    SingleBodyObject* load = m_caught;
    load->releaseThrower();
    if (load->body) {
        // Scaling by mass makes the speed gained equal to the power for any load: mass 2 and power
        // 10 give an impulse of 20, a change of 10. Applied at the centre of mass, it adds no
        // spin.
        const float mass = load->body->GetMass();
        // The joint goes before the impulse, or the thrower would be dragged along with its load.
        if (b2Joint* joint = findJointToBody(body, load->body))
            destroyJointChecked(world, joint);
        const float a = body->GetAngle();
        if (load->body->GetType() == b2_dynamicBody)
            applyLinearImpulse(load->body, mass * m_power * b2Vec2(std::sin(a), -std::cos(a)),
                               load->body->GetWorldCenter());
    }
    m_caught = nullptr;
    m_cooldown = COOLDOWN;
}

// Does nothing unless the object is the current load, so null or an object already thrown is
// harmless.
void Thrower::drop(SingleBodyObject* object, bool animated)
{
    if (!object || object != m_caught)
        return;
    if (object->body) {
        if (b2Joint* joint = findJointToBody(body, object->body))
            destroyJointChecked(world, joint);
    }
    if (animated) {
        m_back.play(CLIP_BACK_THROW);
        m_front.play(CLIP_THROW);
    }
    // A silent drop clears the cooldown so that the eater can be caught within the same update.
    m_cooldown = animated ? COOLDOWN : 0.0f;
    m_caught = nullptr;
}

void Thrower::release(SingleBodyObject* object)
{
    drop(object, true);
    forget(object);
}

void Thrower::handOver(SingleBodyObject* eater)
{
    m_handOverTo = eater;
}

// These are plain pointers, so none may remain once the object is gone. The current load is not
// cleared here; release does that through drop.
void Thrower::forget(SingleBodyObject* object)
{
    if (m_pending == object)
        m_pending = nullptr;
    if (m_handOverTo == object)
        m_handOverTo = nullptr;
    m_candidates.erase(std::remove(m_candidates.begin(), m_candidates.end(), object), m_candidates.end());
}

void Thrower::update(float delta)
{
    SingleBodyObject::update(delta);
    m_cooldown = std::max(0.0f, m_cooldown - delta);
    // The request is cleared before it is acted on, so it runs once.
    if (m_handOverTo) {
        SingleBodyObject* eater = m_handOverTo;
        m_handOverTo = nullptr;
        drop(m_caught, false);
        m_pending = outermost(eater);
    }
    if (m_pending) {
        // A refused object stays pending while it still touches the thrower. One that lands 0.1 s
        // after a throw is retried each update and caught when the remaining 0.2 s run out; if it
        // rolls off earlier, it is dropped.
        if (!m_pending->body || tryCatch(m_pending)) {
            m_pending = nullptr;
        } else {
            bool touching = false;
            for (b2ContactEdge* edge = m_pending->body->GetContactList(); edge && !touching; edge = edge->next)
                touching = edge->other == body && edge->contact->IsTouching();
            if (!touching)
                m_pending = nullptr;
        }
    }
    // A candidate that is refused keeps its place at the front of the queue.
    if (!m_caught && !m_candidates.empty() && tryCatch(m_candidates.front()))
        m_candidates.erase(m_candidates.begin());
}

bool Thrower::onTouchDown(const NX::Touch& touch)
{
    // The reach is in scene pixels and excludes its edge: a tap 60 right and 60 down is about 85
    // away and throws, one exactly 90 away does not.
    if (!m_caught || b2Distance(b2Vec2(x, y), b2Vec2(touch.x, touch.y)) >= TOUCH_REACH)
        return false;
    throwCaught();
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::THROWER);
    return true;
}

void Thrower::timelineFinished(Timeline* timeline)
{
    if (m_back.clipOf(timeline) == CLIP_BACK_THROW)
        m_back.hide();
}
