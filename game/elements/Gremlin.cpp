/*
 * Runs a character that makes another of its kind when tapped and switches between idle and flying
 * clips by its measured speed. Level gremlins come through initWith and start idle; tapped ones
 * come through initAt and start with the appear clip and a puff. Both set the body before
 * setupView, which needs it for the speed meter. Clips that end report to timelineFinished, which
 * picks the next idle clip.
 */
#include "game/elements/Gremlin.h"

#include "game/effects/GremlinParticles.h"

#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/ui/FlashAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

const int64_t kTapSounds[] = {SND_CHARACTER_GREMLIN_ACTIVATE_01, SND_CHARACTER_GREMLIN_ACTIVATE_02,
                              SND_CHARACTER_GREMLIN_ACTIVATE_03};

} // namespace

Gremlin* Gremlin::create(GameScene* scene, ZDictionary* attributes)
{
    auto* gremlin = new Gremlin();
    gremlin->initWith(scene, attributes);
    gremlin->autorelease();
    return gremlin;
}

Gremlin* Gremlin::createAt(GameScene* scene, float x, float y, float angle)
{
    auto* gremlin = new Gremlin();
    gremlin->initAt(scene, x, y, angle);
    gremlin->autorelease();
    return gremlin;
}

ZDictionary* Gremlin::getDesign()
{
    return scene ? scene->getDesign("gremlin") : nullptr;
}

Gremlin* Gremlin::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    type = TYPE_GREMLIN;
    ZDictionary* description = designWith(attributes);
    setBody(createBodyFromAttributes(world, description));
    setupView();
    playIdle();
    return this;
}

Gremlin* Gremlin::initAt(GameScene* owner, float px, float py, float angle)
{
    SingleBodyObject::initWith(owner, 0);
    type = TYPE_GREMLIN;
    setBody(createBodyFromDescription(world, getDesign(), px, py, angle));
    setupView();
    m_clips.play(CLIP_APPEAR);
    puff(kPixelsPerMetre * b2Vec2(px, py), angle);
    return this;
}

void Gremlin::setupView()
{
    // The previous meter, if there is one, is released first; the new one is then retained and
    // kept until dealloc.
    zReleaseAndSet(m_speedMeter, AverageSpeedCalculator::create(body, AverageSpeedCalculator::LINEAR_5 |
                                                                          AverageSpeedCalculator::LINEAR_29));
    m_speedMeter->retain();
    m_state = 0;
    m_updatedOnce = false;
    m_alive = true;
    // The flying clip repeats until another is played. There are no chains, so the ends of the
    // other clips reach this object as owner.
    m_clips.load(this, FL_GREMLIN, {CLIP_FLYING}, {}, this);
    if (BaseElement* animation = m_clips.getAnimation())
        animation->setScale(1.1f, 1.1f);
    m_clips.show();
}

void Gremlin::playIdle()
{
    // Chosen afresh each time a clip ends, so the two idle clips mix at random.
    m_clips.play(GameRandom::below(2) == 0 ? CLIP_IDLE : CLIP_IDLE_2);
}

void Gremlin::timelineFinished(Timeline*)
{
    playIdle();
}

void Gremlin::puff(const b2Vec2& centre, float angle)
{
    // Turns the body angle into the direction of the gremlin's head. At angle 0 phi is -90
    // degrees, which puts the puff 25 pixels above the centre, as y grows downwards.
    const float phi = angle - 0.5f * b2_pi;
    const b2Vec2 at = centre + 25.0f * b2Vec2(std::cos(phi), std::sin(phi));
    if (scene)
        scene->addParticles(GremlinParticles::create(IMG_GREMLIN_FROG_BOOKA_particle, phi * 180.0f / b2_pi, at.x, at.y),
                            true, 2);
}

void Gremlin::dealloc()
{
    zReleaseAndSet(m_speedMeter, static_cast<AverageSpeedCalculator*>(nullptr));
    SingleBodyObject::dealloc();
}

bool Gremlin::onTouchDown(const NX::Touch& touch)
{
    // A new gremlin takes no taps before its first update, so the touch that made it cannot set it
    // off as well.
    if (m_cooldown > 0.0f || !m_updatedOnce || !body || !scene)
        return false;
    // the tap box turns with the gremlin
    const float theta = -rotation * b2_pi / 180.0f;
    const float dx = touch.x - x;
    const float dy = touch.y - y;
    const float localX = dx * std::cos(theta) - dy * std::sin(theta);
    const float localY = dx * std::sin(theta) + dy * std::cos(theta);
    if (localX < -TAP_HALF_WIDTH || localX >= TAP_HALF_WIDTH || localY < -TAP_HALF_HEIGHT ||
        localY >= TAP_HALF_HEIGHT)
        return false;
    // The design height is doubled to pixels and converted to metres. Half of it along the body's
    // up axis puts the new gremlin at the head: at angle 0 the step is (0, -h/2), at 90 degrees
    // (h/2, 0).
    const float h = descriptionFloat(getDesign(), "height", 0.0f) * 2.0f / kPixelsPerMetre;
    const float a = body->GetAngle();
    const b2Vec2 p = body->GetWorldCenter() + 0.5f * h * b2Vec2(std::sin(a), -std::cos(a));
    scene->addGremlin(createAt(scene, p.x, p.y, a));
    m_clips.play(CLIP_TAPPED);
    m_cooldown = COOLDOWN;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(kTapSounds[GameRandom::below(3)]);
    GameState::instance()->currentChallenge().addUsedElements(LevelChallenge::GREMLIN);
    NX3::getEventBus()->post(Events::Game::GremlinTapped{});
    return true;
}

void Gremlin::update(float delta)
{
    SingleBodyObject::update(delta);
    m_updatedOnce = true;
    if (m_speedMeter && body) {
        m_speedMeter->update();
        // State 1 is flying, 0 is not. Take-off is decided by isInFlight and landing by the
        // averaged speed dropping below 0.1, so the clip is played on a change of state and not
        // restarted every frame.
        if (m_state == 1 && m_speedMeter->getLinear5().Length() < 0.1f) {
            m_state = 0;
            playIdle();
        } else if (m_state == 0 && m_speedMeter->isInFlight()) {
            m_state = 1;
            m_clips.play(CLIP_FLYING);
        }
    }
    m_cooldown = std::max(0.0f, m_cooldown - delta);
}

// Puffs at the current place and asks the scene for removal. The object still exists until the
// scene acts on that, and m_alive marks it as dead in the meantime.
void Gremlin::die()
{
    if (body)
        puff(b2Vec2(x, y), body->GetAngle());
    if (scene)
        scene->scheduleRemoval(this);
    m_alive = false;
}
