/*
 * Turns contacts and candy speeds into knock and swoosh sounds. preSolve hears the contacts,
 * derives a volume from the relative speed, sorts the pair into a kind of knock and lets
 * m_impactFilter decide whether it sounds. update compares each candy's speed with its recent
 * average, kept per body in m_candySpeeds. Both paths draw one of two sound variants at random.
 */
#include "game/elements/UniversalSoundGenerator.h"

#include "game/effects/Candy.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/DeltaCollision.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"

#include <algorithm>
#include <vector>

namespace {

// Rows follow the values of Knock: wood 0, land 1, universal 2. KNOCK_NONE is -1 and must be
// turned away before indexing.
const int64_t kKnockSounds[3][2] = {
    {SND_GAME_KICK_WOOD_01, SND_GAME_KICK_WOOD_02},
    {SND_GAME_KICK_LAND_01, SND_GAME_KICK_LAND_02},
    {SND_GAME_KICK_UNIVERSAL_01, SND_GAME_KICK_UNIVERSAL_02},
};
const int64_t kSwooshSounds[2] = {SND_GAME_ITEM_SWOOSH_01, SND_GAME_ITEM_SWOOSH_02};

bool knocks(const SingleBodyObject* object)
{
    return object->type == SingleBodyObject::TYPE_GENERAL_POLYGON || object->type == SingleBodyObject::TYPE_CANDY ||
           object->type == SingleBodyObject::TYPE_GUBBO;
}

void playOnce(int64_t sound, float volume)
{
    if (SoundMgr* mgr = SoundMgr::instance())
        mgr->play(sound, 0, volume);
}

// one of two variants with even odds
int64_t eitherOf(const int64_t (&pair)[2])
{
    return pair[GameRandom::below(2)];
}

} // namespace

UniversalSoundGenerator* UniversalSoundGenerator::create(GameScene* scene)
{
    auto* generator = new UniversalSoundGenerator();
    generator->initWith(scene);
    generator->autorelease();
    return generator;
}

UniversalSoundGenerator* UniversalSoundGenerator::initWith(GameScene* scene)
{
    BaseElement::init();
    m_impactFilter = DeltaCollision::create(scene, 0.2f, 15.0f);
    addChild(m_impactFilter);
    // any two elements may knock together: it hears every contact
    ContactListener::instance()->addPreSolveDelegate(this);
    m_scene = scene;
    return this;
}

void UniversalSoundGenerator::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    // The map holds a reference taken by hand in update, so each calculator is released here.
    for (auto& entry : m_candySpeeds)
        entry.second->release();
    m_candySpeeds.clear();
    BaseElement::dealloc();
}

float UniversalSoundGenerator::knockVolume(float relativeSpeed)
{
    // A speed of 2 gives 0.026 + 0.076 = 0.102, just above the 0.1 that knockKind demands. A speed
    // of 7 gives about 1.02.
    return 0.013f * relativeSpeed + 0.019f * relativeSpeed * relativeSpeed;
}

UniversalSoundGenerator::Knock UniversalSoundGenerator::knockKind(const SingleBodyObject* first,
                                                                  const SingleBodyObject* second, float volume)
{
    if (!knocks(first) || !knocks(second) || volume <= 0.1f)
        return KNOCK_NONE;
    // Relies on the pair being ordered by type, so a polygon is looked for only in first. Without
    // one the knock is universal; with one, a static body sounds like land and anything else like
    // wood.
    if (first->type != SingleBodyObject::TYPE_GENERAL_POLYGON)
        return KNOCK_UNIVERSAL;
    return first->body && first->body->GetType() == b2_staticBody ? KNOCK_LAND : KNOCK_WOOD;
}

bool UniversalSoundGenerator::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    if (!first->body || !second->body)
        return false;
    // Box2D calls this before it solves the contact, so the velocities are still those of the
    // approach.
    const float speed = (first->body->GetLinearVelocity() - second->body->GetLinearVelocity()).Length();
    const float volume = knockVolume(speed);
    const Knock kind = knockKind(first, second, volume);
    if (kind == KNOCK_NONE)
        return false;
    // The filter takes a screen point, so the first contact point is converted from world
    // coordinates. This is done only for pairs that are already known to knock.
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = toScreenVector(manifold.points[0].x, manifold.points[0].y);
    if (!m_impactFilter->registerCollision(first, second, point))
        return false;
    ++m_knocks;
    // unclamped: the sound manager decides what a volume above 1 means
    playOnce(eitherOf(kKnockSounds[kind]), volume);
    // Every path returns false, whether or not a sound was played.
    return false;
}

void UniversalSoundGenerator::update(float delta)
{
    BaseElement::update(delta);
    if (!m_scene || !m_scene->getWorld())
        return;
    // kept between frames, so that a frame allocates nothing
    std::vector<b2Body*>& gone = m_gone;
    // Starts as the list of all tracked bodies. Each body still owned by a candy is struck off,
    // and what remains has lost its candy.
    gone.clear();
    for (const auto& entry : m_candySpeeds)
        gone.push_back(entry.first);
    // the candies' bodies are the world's candy bodies: the world's other bodies stay untouched
    for (const Candy* candy : m_scene->getCandies()) {
        b2Body* body = candy->body;
        if (!body)
            continue;
        gone.erase(std::remove(gone.begin(), gone.end(), body), gone.end());
        auto found = m_candySpeeds.find(body);
        if (found == m_candySpeeds.end()) {
            AverageSpeedCalculator* speeds = AverageSpeedCalculator::create(body, AverageSpeedCalculator::LINEAR_5);
            // The map keeps the calculator across frames, so it needs its own reference. A new
            // candy is first tested on the next frame.
            speeds->retain();
            m_candySpeeds[body] = speeds;
            continue;
        }
        // the current speed enters the average only after the test
        if (body->GetLinearVelocity().Length() > 2.6f && found->second->getLinear5().Length() < 1.0f) {
            ++m_swooshes;
            playOnce(eitherOf(kSwooshSounds), 1.0f);
        }
        found->second->update();
    }
    // The body may already be destroyed, so this loop uses its pointer only as a map key.
    for (b2Body* body : gone) {
        m_candySpeeds[body]->release();
        m_candySpeeds.erase(body);
    }
}
