/*
 * Runs a balloon from its creation, through bumps and fading lift, to one of two endings. A touch
 * or swipe plays a touch clip and then shreds it into pieces and rays, while any other pop lets a
 * small balloon fly off. Both go through burst, which destroys the body at once but leaves the
 * object in place to finish its picture. Removal waits for two flags, the end of the clip and the
 * end of the particles, which the delegate callbacks may raise in either order.
 */
#include "game/elements/Balloon.h"

#include "game/effects/BalloonParticles.h"
#include "game/elements/MaterialPoint.h"
#include "game/elements/Rope.h"
#include "game/elements/SandwichElement.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelValues.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const float kRadius = 46.0f;
const int64_t kTouchPopSounds[] = {SND_GAMEOBJECT_BALLOON_DIE_01, SND_GAMEOBJECT_BALLOON_DIE_02,
                                   SND_GAMEOBJECT_BALLOON_DIE_03};
const int64_t kFlySounds[] = {SND_GAMEOBJECT_BALLOON_FLY_01, SND_GAMEOBJECT_BALLOON_FLY_02};

// The count must not exceed the array's length, which the bare pointer does not carry.
void playOneOf(const int64_t* sounds, uint32_t count)
{
    if (SoundMgr* manager = SoundMgr::instance())
        manager->play(sounds[GameRandom::below(count)]);
}

// Takes a newly allocated element and leaves it autoreleased, so the caller must hand it to
// something that keeps it.
BaseElement* centred(BaseElement* element, float size)
{
    element->init();
    element->autorelease();
    element->width = element->height = size;
    element->setAnchorAndParentAnchor(BaseElement::CENTER);
    return element;
}

} // namespace

Balloon* Balloon::create(GameScene* scene, ZDictionary* attributes, bool appearing, bool checkBornDead,
                         int64_t objectId)
{
    auto* balloon = new Balloon();
    balloon->initWith(scene, attributes, appearing, checkBornDead, objectId);
    balloon->autorelease();
    return balloon;
}

float Balloon::getDefaultLength(GameScene* scene)
{
    return descriptionFloat(scene ? scene->getDesign("balloon_design") : nullptr, "default_length", 0.0f);
}

ZDictionary* Balloon::getDesign()
{
    return scene ? scene->getDesign("balloon") : nullptr;
}

Balloon* Balloon::initWith(GameScene* owner, ZDictionary* attributes, bool appearing, bool checkBornDead,
                           int64_t id)
{
    SingleBodyObject::initWith(owner, id);
    ZDictionary* description = designWith(attributes);
    // Runs before the balloon's own body exists, so the query meets only what was already in the
    // world.
    if (checkBornDead)
        checkIsBornDead(description);
    setBody(createBodyFromAttributes(world, description));
    if (body) {
        // The starting values are kept because update scales from them each frame; scaling the
        // current ones would compound.
        m_baseGravityScale = body->GetGravityScale();
        m_baseLinearDamping = body->GetLinearDamping();
    }
    ZDictionary* design = owner->getDesign("balloon_design");
    // These defaults leave lift and damping unchanged at every height when the design gives no
    // values.
    m_stratosphereY = descriptionFloat(design, "stratosphere_y", 0.0f);
    m_stratosphereKoeff = descriptionFloat(design, "stratosphere_koeff", 1.0f);
    m_stratosphereDampingKoeff = descriptionFloat(design, "stratosphere_damping_koeff", 1.0f);

    BaseElement* skin = centred(new BaseElement(), 2.0f * kRadius);
    // bumps and the appearance go back to the idle clip
    m_clips.load(skin, FL_BALLOON, {CLIP_IDLE},
                 {{CLIP_BUMP_SIDEWAYS, CLIP_IDLE}, {CLIP_BUMP_VERTICAL, CLIP_IDLE}, {CLIP_APPEAR, CLIP_IDLE}}, this);
    m_clips.show();
    m_clips.play(appearing ? CLIP_APPEAR : CLIP_IDLE);
    m_sandwich = SandwichElement::create(skin);
    setView(m_sandwich);

    m_alive = true;
    m_ropeLength = levelLength(description, "length");
    // as written: unlike a grab's, a balloon's target offset is not doubled
    m_targetX = levelTargetOffset(description, "target_x");
    m_targetY = levelTargetOffset(description, "target_y");
    zReleaseAndSet(m_targetId, descriptionString(description, "target_id"));
    // The setter takes over a reference without adding one, so the string is retained here and
    // released in dealloc.
    if (m_targetId)
        m_targetId->retain();
    type = TYPE_BALLOON;
    ContactListener::instance()->addPreSolveDelegate(this, this);
    return this;
}

void Balloon::dealloc()
{
    // The listener holds this object as a delegate, so it must be taken out before the memory
    // goes.
    ContactListener::instance()->removePreSolveDelegate(this);
    zReleaseAndSet(m_targetId, static_cast<ZString*>(nullptr));
    // the point it carried goes with it
    zReleaseAndSet(m_loosePoint, static_cast<MaterialPoint*>(nullptr));
    SingleBodyObject::dealloc();
}

// Marks a balloon as born dead when too few sample points, spread on its rim and at its centre,
// are clear of static shapes. It only sets the flag; createAttached acts on it.
void Balloon::checkIsBornDead(const ZDictionary* description)
{
    // Level units are doubled to pixels and then divided into metres, the unit of the physics
    // world.
    const b2Vec2 centre(levelCoordinate(description, "x") * 2.0f / kPixelsPerMetre,
                        levelCoordinate(description, "y") * 2.0f / kPixelsPerMetre);
    const float radius = levelSize(description, "radius") * 2.0f / kPixelsPerMetre;
    struct Samples : b2QueryCallback {
        b2Vec2 points[BORN_DEAD_SAMPLES];
        bool free[BORN_DEAD_SAMPLES]{};
        int32_t freeCount = BORN_DEAD_SAMPLES;
        bool ReportFixture(b2Fixture* fixture) override
        {
            // Sensors and bodies that can move do not smother a balloon; returning true carries on
            // with the query.
            if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody)
                return true;
            for (int32_t i = 0; i < BORN_DEAD_SAMPLES; ++i) {
                // A point already covered is skipped, so overlapping shapes do not count it twice.
                if (free[i] && fixture->TestPoint(points[i])) {
                    free[i] = false;
                    --freeCount;
                }
            }
            // Returning false ends the query as soon as the verdict is settled.
            return freeCount > BORN_DEAD_FREE;
        }
    } samples;
    for (int32_t k = 0; k < BORN_DEAD_SAMPLES - 1; ++k) {
        const float a = static_cast<float>(k) * 0.44879895f;
        samples.points[k] = centre + radius * b2Vec2(std::cos(a), std::sin(a));
        samples.free[k] = true;
    }
    samples.points[BORN_DEAD_SAMPLES - 1] = centre;
    samples.free[BORN_DEAD_SAMPLES - 1] = true;
    b2AABB box;
    box.lowerBound = centre - b2Vec2(radius, radius);
    box.upperBound = centre + b2Vec2(radius, radius);
    // The query goes by bounding boxes and may report shapes that miss the balloon; TestPoint
    // gives the exact answer.
    world->QueryAABB(&samples, box);
    if (samples.freeCount <= BORN_DEAD_FREE)
        m_bornDead = true;
}

Balloon* Balloon::createAttached(GameScene* scene, b2Body* holder, bool anchorAtPoint, bool popAtOnce, float x,
                                 float y, float ropeLength, float angle)
{
    // Angle 0 places the balloon straight above the point, as y grows downwards: (100, 300) with
    // length 50 gives (100, 250), and a quarter turn gives (150, 300).
    const b2Vec2 at(x + ropeLength * std::sin(angle), y - ropeLength * std::cos(angle));
    ZDictionary* attributes = ZDictionary::create();
    // halved: the body reader doubles level units
    attributes->setObjectForKey(ZString::createWithStdString(std::to_string(at.x * 0.5f)), ZString::createWithCString("x"));
    attributes->setObjectForKey(ZString::createWithStdString(std::to_string(at.y * 0.5f)), ZString::createWithCString("y"));
    Balloon* balloon = create(scene, attributes, true, true, 0);
    balloon->m_free = !holder;
    if (!balloon->m_bornDead)
        balloon->m_bornDead = popAtOnce;
    // A balloon without a holder gets a point of its own to carry. If that fails, holder stays
    // null and the balloon bursts below.
    if (!balloon->m_bornDead && !holder && balloon->body)
        holder = balloon->carryLoosePoint(x, y);
    if (!balloon->m_bornDead && holder && balloon->body) {
        b2Vec2 anchor(0.0f, 0.0f);
        // Turns the point into the holder's own frame: into metres, minus the holder's position,
        // unrotated, back to pixels. For an unrotated holder at (200, 100), the point (230, 100)
        // becomes (30, 0).
        if (anchorAtPoint)
            anchor = kPixelsPerMetre * b2MulT(holder->GetTransform().q,
                                              (1.0f / kPixelsPerMetre) * b2Vec2(x, y) - holder->GetPosition());
        scene->addRope(Rope::create(scene, balloon->body, holder, ropeLength, getKnotOffset(), anchor));
        balloon->m_attachedBody = holder;
        if (SoundMgr* sounds = SoundMgr::instance())
            sounds->play(SND_SUPERPOWERS_BALLOON_CREATE);
    } else {
        // Calls burst rather than pop, so no pop event is posted. The balloon still joins the
        // scene below, where its ending plays out.
        balloon->burst(false);
        playOneOf(kFlySounds, 2);
    }
    scene->addBalloon(balloon);
    return balloon;
}

b2Body* Balloon::carryLoosePoint(float x, float y)
{
    MaterialPoint* point = MaterialPoint::create(scene, x, y);
    if (!point->body) {
        NX3::log(NX3::LogLevel::Warning, "Balloon",
                 "The game design has no rope point; a balloon with nothing to hold flies off");
        return nullptr;
    }
    // This reference belongs to the balloon until dealloc releases it.
    point->retain();
    m_loosePoint = point;
    return point->body;
}

int32_t Balloon::s_popOrder[POP_VARIANTS] = {3, 4, 5, 6};
uint32_t Balloon::s_popCount = 0;

void Balloon::shufflePopVariants()
{
    // from the same start each time, so that a seed decides the order whatever came before; drawn from an engine
    // of its own, so that neither the level's main sequence (idling, jitter, candy rain) nor the sound picks move
    for (int32_t i = 0; i < POP_VARIANTS; ++i)
        s_popOrder[i] = CLIP_FLY_AWAY + i;
    std::shuffle(s_popOrder, s_popOrder + POP_VARIANTS, GameRandom::shuffleEngine());
}

void Balloon::burst(bool byTouch)
{
    m_alive = false;
    // Zero or more means a pop is under way; update then leaves out the lift.
    m_popTime = 0.0f;
    if (byTouch) {
        m_clips.play(CLIP_TOUCH_POP);
        // without the element file there is no first clip to wait for
        if (!m_clips.getAnimation())
            shred();
    } else {
        // dust from the small balloon that flies off
        FlashAnimation* animation = m_clips.getAnimation();
        BaseElement* small = animation ? animation->getChildWithName(ZString::createWithCString("small")) : nullptr;
        // The small balloon's position is relative to this one, so the two are added; without the
        // clip file the dust starts at the balloon's centre.
        const b2Vec2 from = small ? b2Vec2(x + small->x, y + small->y) : b2Vec2(x, y);
        ParticlesBalloonFly* dust =
            ParticlesBalloonFly::create(IMG_BALLOON_particle_dust_01, IMG_BALLOON_particle_dust_03, nullptr);
        if (dust)
            dust->sourcePosition = Vector{from.x, from.y};
        addPopParticles(dust, ParticlesBalloonFly::PARTICLE_COUNT / 3);
        // The counter is shared by all balloons, so pops one after another step through the
        // shuffled order and wrap round. It is raised first, so from 0 the first pop takes entry
        // 1.
        ++s_popCount;
        m_clips.play(s_popOrder[s_popCount % POP_VARIANTS]);
    }
    destroyBody();
}

void Balloon::addPopParticles(ParticlesSystem* particles, int32_t initialParticles)
{
    // With no particles there will be no finish call, so their flag is raised here; otherwise the
    // balloon would never be removed.
    if (!particles) {
        m_particlesDone = true;
        return;
    }
    particles->delegate = this;
    m_sandwich->getBottom()->addChild(particles);
    particles->startSystem(initialParticles);
}

void Balloon::removeWhenPopOver()
{
    // Removal is only scheduled, as this runs inside callbacks from the balloon's own clips and
    // particles.
    if (m_animationDone && m_particlesDone && scene)
        scene->scheduleRemoval(this);
}

void Balloon::shred()
{
    // A random turn of 0 to 360 degrees makes each burst look different.
    if (BaseElement* animation = m_clips.getAnimation())
        animation->rotation = static_cast<float>(GameRandom::below(361));
    m_clips.play(CLIP_BURST);
    addPopParticles(ParticlesBalloonPop::create(IMG_BALLOON_particle_balloon_01, IMG_BALLOON_particle_balloon_04, x, y),
                    ParticlesBalloonPop::PARTICLE_COUNT);
    addRays();
}

void Balloon::addRays()
{
    const PseudoParticlesBalloonRays rays;
    // Maps the generator's range of 0 to 4294967295 onto -1 to 1.
    const auto spread = [] { return 2.0f * static_cast<float>(GameRandom::next()) / 4294967295.0f - 1.0f; };
    const auto choices = static_cast<uint32_t>(rays.maxCount - rays.minCount + 1);
    m_rayCount = rays.minCount + static_cast<int32_t>(GameRandom::below(choices));
    for (int32_t i = 0; i < m_rayCount && m_sandwich; ++i) {
        // Rays are spaced evenly round the circle and then jittered: six rays sit 60 degrees apart
        // before the jitter, which is given in degrees.
        const float a = 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(m_rayCount) +
                        spread() * rays.angleJitter * b2_pi / 180.0f;
        const float d = rays.distance + spread() * rays.distanceSpread;
        // drawn whether or not the file is there, so that the game's random numbers run alike
        const float scaleX = rays.scaleX + spread() * rays.scaleXSpread;
        const float scaleY = rays.scaleY + spread() * rays.scaleYSpread;
        // a ray is a copy of the balloon's file playing its ray clip; without the file there is only the count
        auto* ray = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_BALLOON, true));
        if (!ray)
            continue;
        ray->setAnchorAndParentAnchor(CENTER);
        // Lets timelineFinished hide each ray when its clip ends.
        ray->setTimelinesDelegate(this);
        ray->playTimeline(CLIP_RAY);
        ray->x = d * std::cos(a);
        ray->y = d * std::sin(a);
        // Turns each ray along with the direction it sits in; one directly to the right is rotated
        // by 90 degrees.
        ray->rotation = a * 180.0f / b2_pi + 90.0f;
        ray->setScale(scaleX, scaleY);
        m_sandwich->getTop()->addChild(ray);
    }
}

bool Balloon::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    // Answers only when the balloon is the second of the pair and still alive with a body.
    if (second != this || !m_alive || !first->body || !body)
        return false;
    // Slow contacts are ignored, so a balloon resting against something does not keep bumping:
    // speeds of 0.6 and 0.6 sum to 0.72 when squared and are skipped, 0.8 and 0.8 give 1.28 and
    // count.
    if (first->body->GetLinearVelocity().LengthSquared() + body->GetLinearVelocity().LengthSquared() < 1.0f)
        return false;
    const int32_t playing = m_clips.getClip();
    // Contacts repeat from step to step, so a running bump or appearance is left to finish instead
    // of being restarted.
    if (playing != CLIP_BUMP_VERTICAL && playing != CLIP_BUMP_SIDEWAYS && playing != CLIP_APPEAR) {
        const b2Vec2 d = first->body->GetPosition() - body->GetPosition();
        m_clips.play(isMostlyVertical(d.x, d.y) ? CLIP_BUMP_VERTICAL : CLIP_BUMP_SIDEWAYS);
    }
    return true;
}

void Balloon::timelineFinished(Timeline* timeline)
{
    // Rays play timelines of their own copies, which this clip set does not know; a negative
    // number together with the ray clip's index identifies them.
    const int32_t clip = m_clips.clipOf(timeline);
    auto* piece = dynamic_cast<FlashAnimation*>(timeline ? timeline->element : nullptr);
    if (clip < 0 && piece && piece->getTimelineIndex(timeline) == CLIP_RAY)
        piece->visible = false;
    else if (clip == CLIP_TOUCH_POP)
        shred();
    else if ((clip >= CLIP_FLY_AWAY && clip <= CLIP_FLY_AWAY_LAST) || clip == CLIP_BURST) {
        // The last clip of either ending has played; particles may still be flying, so removal
        // waits for them.
        m_clips.hide();
        m_animationDone = true;
        removeWhenPopOver();
    }
}

void Balloon::particleSystemFinished(ParticlesSystem*)
{
    // told every frame while finished; once is enough
    if (m_particlesDone)
        return;
    m_particlesDone = true;
    removeWhenPopOver();
}

bool Balloon::popByTouch()
{
    // The first pop wins: a later touch, swipe or rope cut finds the balloon no longer alive.
    if (!m_alive)
        return false;
    playOneOf(kTouchPopSounds, 3);
    burst(true);
    // Only a pop by the player counts as using the balloon in the level's challenge.
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::BALLOON);
    NX3::getEventBus()->post(Events::Game::BalloonPopped{objectId, true});
    return true;
}

void Balloon::pop()
{
    if (!m_alive)
        return;
    burst(false);
    playOneOf(kFlySounds, 2);
    NX3::getEventBus()->post(Events::Game::BalloonPopped{objectId, false});
}

bool Balloon::detachRope(Rope*)
{
    // A balloon that loses its rope flies off with the untouched ending.
    pop();
    return true;
}

bool Balloon::onTouchDown(const NX::Touch& touch)
{
    if (b2Distance(b2Vec2(x, y), b2Vec2(touch.x, touch.y)) >= TOUCH_REACH)
        return false;
    return popByTouch();
}

bool Balloon::testSwipe(float ax, float ay, float bx, float by)
{
    const b2Vec2 a(ax, ay);
    const b2Vec2 ab = b2Vec2(bx, by) - a;
    const b2Vec2 p(x, y);
    const float lengthSquared = ab.LengthSquared();
    // Finds the point of the swipe nearest the balloon, held within its two ends. From (0, 0) to
    // (100, 0) with the balloon at (30, 40), t is 0.3 and the distance 40. A swipe without length
    // is tested as a single point.
    const float t = lengthSquared > 0.0f ? b2Clamp(b2Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    if (b2Distance(p, a + t * ab) >= SWIPE_REACH)
        return false;
    return popByTouch();
}

void Balloon::update(float delta)
{
    SingleBodyObject::update(delta);
    // A requested pop waits for this moment, because it destroys the body and Box2D forbids that
    // inside a contact callback.
    if (m_popRequested) {
        m_popRequested = false;
        pop();
    }
    if (m_popTime >= 0.0f) {
        // without the element file no clip ends the pop: the burst shows for a fixed time
        if (!m_clips.getAnimation() && !m_animationDone) {
            m_popTime += delta;
            m_animationDone = m_popTime >= POP_TIME;
            removeWhenPopOver();
        }
        return;
    }
    if (!body)
        return;
    // the lift fades towards the top of the screen; above it only the stratosphere's share is left
    float lift = 1.0f;
    float damping = 1.0f;
    // Between the top and the stratosphere line both factors are blended evenly, so they do not
    // jump at either end: with a line at 200 and a share of 0.2, y = 100 gives 0.2 + 100 * 0.8 /
    // 200 = 0.6. A line at 0 never reaches the division.
    if (y <= 0.0f) {
        lift = m_stratosphereKoeff;
        damping = m_stratosphereDampingKoeff;
    } else if (y < m_stratosphereY) {
        lift = m_stratosphereKoeff + y * (1.0f - m_stratosphereKoeff) / m_stratosphereY;
        damping = m_stratosphereDampingKoeff + y * (1.0f - m_stratosphereDampingKoeff) / m_stratosphereY;
    }
    body->SetGravityScale(m_baseGravityScale * lift);
    body->SetLinearDamping(m_baseLinearDamping * damping);
}
