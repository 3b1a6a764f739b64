/*
 * Turns a contact with the candy into a fan of tied balloons, once per generator. preSolve runs
 * inside the physics step and just stores the candy's body; the next update consumes it, marks the
 * generator spent, schedules its removal, adds the puff and calls createBalloons. The balloon
 * count and rope length used there are fixed in initWith, which also claims the rope links from
 * the scene up front.
 */
#include "game/elements/BalloonGenerator.h"

#include "game/effects/BalloonParticles.h"
#include "game/elements/Balloon.h"
#include "game/elements/Rope.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelValues.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/BaseElement.h"

BalloonGenerator* BalloonGenerator::create(GameScene* scene, ZDictionary* attributes)
{
    auto* generator = new BalloonGenerator();
    generator->initWith(scene, attributes);
    generator->autorelease();
    return generator;
}

ZDictionary* BalloonGenerator::getDesign()
{
    return scene ? scene->getDesign("balloonGenerator") : nullptr;
}

BalloonGenerator* BalloonGenerator::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    m_balloonCount = levelCount(attributes, "balloons", kMaxLevelBalloons);
    // The level value is doubled into pixels, so 60 becomes 120, and the link count below is taken
    // from the doubled length.
    m_ropeLength = 2.0f * levelLength(attributes, "rope_length");
    // the ropes it ties in play count against the level's allowance now
    owner->takeRopeLinks(m_balloonCount * Rope::linkCount(owner->getDesign("rope_design"), m_ropeLength));
    // the design alone shapes the body; the node only places it
    const float px = 2.0f * static_cast<float>(descriptionInt(attributes, "x", 0));
    const float py = 2.0f * static_cast<float>(descriptionInt(attributes, "y", 0));
    setBody(createBodyAt(world, getDesign(), px / kPixelsPerMetre, py / kPixelsPerMetre));
    type = TYPE_BALLOON_GENERATOR;
    m_clips.load(this, FL_BALLOON, {Balloon::CLIP_GENERATOR}, {}, nullptr);
    // a balloon waiting a little below the generator's centre
    if (BaseElement* animation = m_clips.getAnimation())
        animation->translateY = 5.0f;
    m_clips.show();
    m_clips.play(Balloon::CLIP_GENERATOR);
    ContactListener::instance()->addPreSolveDelegate(this, this);
    return this;
}

void BalloonGenerator::dealloc()
{
    // Undoes the registration made in initWith before the base class tears down, so the listener
    // can't call preSolve on a destroyed generator.
    ContactListener::instance()->removePreSolveDelegate(this);
    SingleBodyObject::dealloc();
}

bool BalloonGenerator::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    // The order matters: the candy has to arrive as first and this generator as second. Once
    // m_spent is set, further contacts are ignored, so no second fan is tied while the removal is
    // pending.
    if (second != this || first->type != TYPE_CANDY || m_spent)
        return false;
    // inside the step only the body is noted: the balloons and their ropes come at the next update
    m_candyBody = first->body;
    return true;
}

void BalloonGenerator::createBalloons(GameScene* scene, int32_t count, b2Body* holder, float x, float y,
                                      float ropeLength)
{
    // Half the total spread to the negative side centres the fan: 3 balloons get -0.5, 0 and 0.5
    // radians, 2 get -0.25 and 0.25, and a single one hangs at 0. A count of 0 ties nothing.
    float angle = static_cast<float>(count - 1) * -0.5f * FAN_STEP;
    for (int32_t i = 0; i < count; ++i) {
        // The first false ties the rope at the holder's centre, while x and y still set where the
        // balloons fan out from.
        Balloon::createAttached(scene, holder, false, false, x, y, ropeLength, angle);
        angle += FAN_STEP;
    }
}

void BalloonGenerator::update(float delta)
{
    SingleBodyObject::update(delta);
    if (!m_candyBody || !scene)
        return;
    b2Body* candy = m_candyBody;
    m_candyBody = nullptr;
    m_spent = true;
    scene->scheduleRemoval(this);
    // The puff is optional: when create returns null, the balloons are still tied below.
    if (ParticlesBalloonCreate* puff = ParticlesBalloonCreate::create(IMG_BALLOON_spawn_particle)) {
        puff->sourcePosition = Vector{x, y};
        scene->addParticles(puff, true, 0);
        puff->startSystem(ParticlesBalloonCreate::PARTICLE_COUNT);
    }
    createBalloons(scene, m_balloonCount, candy, x, y, m_ropeLength);
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::BALLOON_GENERATOR);
}
