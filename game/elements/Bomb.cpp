/*
 * Runs a timed blast that pushes a body at most once. update() first burns the fuse down, and from
 * the next update on it calls pushBodies(), which tests the bodies of the world against a radius
 * that grows with each call. Either the end of the animation clip or a fallback countdown leads to
 * timelineFinished(), which asks the scene to remove the bomb.
 */
#include "game/elements/Bomb.h"

#include "game/elements/GadgetClips.h"

#include "game/effects/BombParticles.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/FlashAnimation.h"

#include <cmath>

Bomb* Bomb::create(GameScene* scene, float x, float y)
{
    auto* bomb = new Bomb();
    bomb->initWith(scene, x, y);
    bomb->autorelease();
    return bomb;
}

Bomb* Bomb::initWith(GameScene* owner, float px, float py)
{
    SingleBodyObject::initWith(owner, 0);
    flags &= ~FLAG_TOUCHABLE;
    setPosition(px, py);
    BaseElement* bombView = nullptr;
    if (auto* animation = dynamic_cast<FlashAnimation*>(FlashAnimation::createCopyOfResource(FL_BOMB, true))) {
        animation->setAnchorAndParentAnchor(BaseElement::CENTER);
        animation->setTimelinesDelegate(this);
        if (animation->getTimeline(0))
            animation->playTimeline(0);
        else
            m_unanimatedLife = UNANIMATED_LIFETIME;
        bombView = animation;
    } else {
        // The countdown runs only once the fuse is spent, so a bomb without a clip lasts about
        // 0.65 + 1.0 = 1.65 seconds.
        m_unanimatedLife = UNANIMATED_LIFETIME;
        bombView = BaseElement::create();
    }
    setView(bombView);
    m_particles = BombParticles::create(px, py);
    if (m_particles)
        bombView->addChild(m_particles);
    playGadgetSound(SND_SUPERPOWERS_BOMB_CREATE);
    return this;
}

void Bomb::update(float delta)
{
    if (m_armed) {
        // With a delta of 0.1 the seventh update takes the fuse from 0.05 to -0.05 and sets the
        // bomb off. That update pushes nothing yet.
        m_fuse -= delta;
        if (m_fuse < 0.0f) {
            m_armed = false;
            if (m_particles)
                m_particles->explode();
            playGadgetSound(SND_SUPERPOWERS_BOMB_EXPLODE);
        }
    } else {
        pushBodies();
        // Negative means no countdown. Once the value drops below zero this test fails, so the
        // removal is asked for here only once.
        if (m_unanimatedLife >= 0.0f) {
            m_unanimatedLife -= delta;
            if (m_unanimatedLife < 0.0f)
                timelineFinished(nullptr);
        }
    }
    SingleBodyObject::update(delta);
}

void Bomb::pushBodies()
{
    if (!world)
        return;
    const b2Vec2 centre(x / kPixelsPerMetre, y / kPixelsPerMetre);
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        b2Vec2 direction = b->GetWorldCenter() - centre;
        float distance = direction.Length();
        // A body centred on the bomb has no direction to normalise, and dividing by its distance
        // could blow up. Its tiny vector stays as it is, so it gets next to no push.
        if (distance < b2_epsilon)
            distance = 0.0f;
        else
            direction *= 1.0f / distance;
        SingleBodyObject* owner = getBodyOwner(b);
        const bool fruit = owner && owner->type == TYPE_FRUIT && distance < FRUIT_REACH;
        // Fruit passes even when its body is not dynamic. A body beyond the radius is not
        // recorded, so a later, wider pass can still take it: one 0.9 m away is skipped at 0.8 and
        // caught in the sixth pass, at 1.0.
        if ((!fruit && b->GetType() != b2_dynamicBody) || m_affectedBodies.count(b) != 0 || distance > m_blastRadius)
            continue;
        if (fruit)
            owner->knockLoose();
        // The type is read after knockLoose(), so fruit whose body is dynamic by then also gets
        // the push.
        if (b->GetType() == b2_dynamicBody) {
            // Multiplying by the mass below gives light and heavy bodies the same change of speed:
            // at 1 m it is 8 * e^-1.5, about 1.8 m/s. Acting at the centre of mass, the impulse
            // adds no spin.
            const float speed = BLAST_SPEED * std::exp(-1.5f * distance);
            b->ApplyLinearImpulse(speed * b->GetMass() * direction, b->GetWorldCenter(), true);
        }
        m_affectedBodies.insert(b);
    }
    // The step does not depend on delta, so the wave's speed follows the update rate.
    m_blastRadius += BLAST_GROWTH;
}

// update() passes null when the countdown ends the bomb, so the timeline must not be used here.
void Bomb::timelineFinished(Timeline* timeline)
{
    (void)timeline;
    if (scene)
        scene->scheduleRemoval(this);
}
