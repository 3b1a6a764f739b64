// The title character as a body others push, carry and soak: contacts with
// candies, bookas and fireballs, impacts with shapes, the booka jump, the
// water samples and the thrower and helicopter hooks.
#include "game/elements/Gubbo.h"

#include "game/effects/Candy.h"
#include "game/elements/Booka.h"
#include "game/elements/GubboSupport.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameReports.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"

#include <algorithm>
#include <cmath>

using gubbo::kRadiansToDegrees;

bool Gubbo::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    // candies have the smaller type code, so they come first
    if (second == this && first->type == TYPE_CANDY) {
        // Box2D enables a contact again at every step, so it is disabled on each call, also for a
        // candy already eaten; otherwise the candy would push the character.
        contact->SetEnabled(false);
        auto* candy = static_cast<Candy*>(first);
        if (!candy->isEaten())
            eatCandy(candy);
        return true;
    }
    if (first != this)
        return false;
    // The contact is reported again at every step of touching; the cooldown set by onBooScare
    // keeps one encounter from restarting the scare each time.
    if (second->type == TYPE_BOOKA && m_booCooldown <= 0.0f) {
        if (second->body)
            onBooScare(second->body->GetWorldCenter());
        static_cast<Booka*>(second)->scare();
        if (!isNewestSampleInWater() && isFlying())
            NX3::getEventBus()->post(Events::Game::CharacterScaredBookaInFlight{});
        return true;
    }
    if (second->type == TYPE_FIREBALL) {
        // the level's own clock, not the wall clock: a pause or a replayed solution keeps the two seconds
        const double now = scene ? static_cast<double>(scene->getTime()) : 0.0;
        // The stored time moves only when the sound plays, so a lasting touch repeats it about
        // every two seconds instead of staying silent.
        if (now - m_lastFireTouchTime > 2.0) {
            gubbo::play(SND_CHARACTER_FIREBALL_TOUCH_01);
            m_lastFireTouchTime = now;
        }
        return true;
    }
    return false;
}

// Holding the candy, the character jumps at once. Otherwise the scared clip plays first and its
// end calls bookaJump, which is why the source must be stored. In SAD only the sound is played,
// and THROWN is kept so that the later steps still know about the thrower.
void Gubbo::onBooScare(const b2Vec2& source)
{
    m_booSource = source;
    if (holdsCandy(m_state)) {
        bookaJump();
    } else if (m_state != SAD) {
        m_booCooldown = 0.15f;
        if (m_state != THROWN)
            m_state = SCARED;
        playAnimation(CLIP_SCARED);
    }
    gubbo::play(SND_CHARACTER_GUBBO_FEAR);
}

void Gubbo::bookaJump()
{
    if (holdsCandy(m_state)) {
        m_state = EATEN_AIRBORNE;
        playAnimation(CLIP_EATEN_FLYING);
    } else if (m_state == THROWN) {
        playAnimation(CLIP_THROWN);
    } else {
        m_state = AIRBORNE;
        playAnimation(CLIP_BOOKA_JUMP);
    }
    m_grounded = false;
    if (!body)
        return;
    ZDictionary* design = scene ? scene->getDesign("gubbo_design") : nullptr;
    // The design gives the angle from the horizontal, the impulse needs it from the vertical. A
    // design angle of 60 gives 30 degrees: with the booka on the left, 0.15 of the power goes
    // right and about 0.26 goes up, negative y being up.
    const float up = (90.0f - descriptionFloat(design, "booka_jump_angle", 0.0f)) / kRadiansToDegrees;
    const float power = descriptionFloat(design, "booka_jump_power", 0.0f);
    // away from the booka, whichever side it is on
    const bool bookaOnTheRight = m_booSource.x - body->GetWorldCenter().x >= 0.0f;
    m_facingRight = bookaOnTheRight;
    // Set directly as well, because playAnimation above has already reset the scale with the old
    // facing. The figure flies off looking back at the booka.
    m_figure->scaleX = bookaOnTheRight ? -1.0f : 1.0f;
    const float theta = bookaOnTheRight ? -up : up;
    const b2Vec2 impulse(0.3f * power * std::sin(theta), -0.3f * power * std::cos(theta));
    // Earlier motion is wiped out, so the jump does not depend on how the character was falling or
    // rolling.
    if (body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    applyImpulse(impulse, 0.0f);
}

bool Gubbo::postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                      const b2ContactImpulse* impulse)
{
    // Standing on a frog counts as ground but causes no squash or sound.
    if (first == this && second->type == TYPE_FROG) {
        m_grounded = true;
        return false;
    }
    if (second != this || first->type != TYPE_GENERAL_POLYGON || !body || !first->body)
        return false;
    return onImpactWithPolygon(first, contact, impulse);
}

bool Gubbo::onImpactWithPolygon(SingleBodyObject* polygon, b2Contact* contact, const b2ContactImpulse* impulse)
{
    m_grounded = true;
    const float i = impulse->normalImpulses[0];
    // The cap limits only the squash; thresholds and loudness use the full impulse, apart from the
    // flight test, where 0.2 lies below the cap.
    const float m = std::min(i, 0.5f);
    // found only where a reaction asks for it: a resting character touches its ground every step
    const auto contactAngle = [this, contact] {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const b2Vec2 towards = manifold.points[0] - body->GetWorldCenter();
        // negative: the contact lies above the centre
        return std::atan2(towards.y, towards.x);
    };
    if (polygon->body->GetType() != b2_staticBody) {
        // Only a blow from above counts as one on the head, and the angle is worked out last,
        // after the cheap tests.
        if (m_state == IDLE && i > 0.06f && contactAngle() < 0.0f) {
            playAnimation(CLIP_HIT_ON_HEAD);
            m_pendingAnimation = CLIP_IDLE;
            m_state = HIT_ON_HEAD;
            playImpactSound(i);
            return true;
        }
        // Against a moving body the squash is always downwards, whatever side was hit.
        if ((m_state == AIRBORNE || m_state == ROLLING) && i > 0.08f) {
            stopFigure();
            playImpact(3, m);
            m_state = BUMPED;
            gubbo::play(SND_CHARACTER_GUBBO_LANDING);
            return true;
        }
        return false;
    }
    const bool flying = m_state == AIRBORNE || m_state == AIRBORNE_CANDY_AWAY || m_state == ROLLING ||
                        m_state == ROLLING_DOWNHILL;
    if (flying && m > 0.2f) {
        // 0: the contact lies straight under the figure's feet
        const float phi = gubbo::wrapDegrees(tilt() + 90.0f - contactAngle() * kRadiansToDegrees);
        m_state = BUMPED;
        gubbo::play(SND_CHARACTER_GUBBO_LANDING);
        int32_t direction = phi < 180.0f ? 1 : 0;
        if (phi < 60.0f || phi > 300.0f)
            direction = 3;
        else if (phi > 120.0f && phi < 240.0f)
            direction = 2;
        playImpact(direction, m);
        return false;
    }
    // Something pressing on a character that stands nearly upright. An impulse of 0.3 is raised to
    // 0.42, which squashes the height to 0.685.
    if (m_state == IDLE && std::fabs(tilt()) <= 19.0f && i > 0.1f) {
        stopFigure();
        playImpact(3, 1.4f * m);
        m_state = BUMPED;
        playImpactSound(i);
        return true;
    }
    return false;
}

// The keyframes are written before the timeline starts. The bumped state set by the callers lasts
// until onImpactFinished.
void Gubbo::playImpact(int32_t direction, float impulse)
{
    setImpactSquash(direction, impulse);
    playProcedural(direction >= 2 ? IMPACT_VERTICAL : IMPACT_HORIZONTAL);
}

void Gubbo::playImpactSound(float impulse)
{
    gubbo::play(SND_CHARACTER_GUBBO_KICK);
    // Loudness grows with the blow: 0.16 gives half volume, 0.32 gives 1.
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->setVolume(SND_CHARACTER_GUBBO_KICK, impulse / 0.32f);
}

void Gubbo::setThrower(Thrower* holder)
{
    // Needed here because the early return below skips playAnimation, which would otherwise do the
    // reset.
    resetFigure();
    thrower = holder;
    if (holdsCandy(m_state) || m_state == SAD)
        return;
    playAnimation(CLIP_THROWN);
    m_state = THROWN;
}

// A character that holds the candy flies on with it, and a sad one keeps its state and clip, so
// that the end of the sad clip can still report the loss.
void Gubbo::releaseThrower()
{
    thrower = nullptr;
    if (holdsCandy(m_state)) {
        playAnimation(CLIP_EATEN_FLYING);
        m_state = EATEN_AIRBORNE;
    } else if (m_state != SAD) {
        playAnimation(CLIP_FLY);
        m_state = AIRBORNE;
    }
    m_grounded = false;
    gubbo::play(SND_CHARACTER_GUBBO_FLY);
}

void Gubbo::attachToHelicopter(Helicopter* helicopter)
{
    resetFigure();
    HelicopterDelegate::attachToHelicopter(helicopter);
    if (holdsCandy(m_state)) {
        m_state = EATEN_CARRIED;
        playAnimation(CLIP_CARRIED_EATEN);
    } else if (m_state == SAD) {
        // The state stays SAD: onClipFinished reports the loss for this clip only in that state.
        playAnimation(CLIP_CARRIED_SAD);
    } else {
        m_state = CARRIED;
        playAnimation(CLIP_CARRIED);
    }
}

void Gubbo::detachFromHelicopter()
{
    HelicopterDelegate::detachFromHelicopter();
    if (holdsCandy(m_state)) {
        playAnimation(CLIP_EATEN_FLYING);
        m_state = EATEN_AIRBORNE;
    } else if (m_state == SAD) {
        playAnimation(CLIP_SAD, true);
    } else {
        playAnimation(CLIP_FLY, true);
        m_state = AIRBORNE;
    }
    m_grounded = false;
    gubbo::play(SND_CHARACTER_GUBBO_FLY);
}

void Gubbo::enterWater()
{
    // The event is posted for the first entry only; later ones still add a sample.
    if (!m_waterMissionSent) {
        m_waterMissionSent = true;
        NX3::getEventBus()->post(Events::Game::CharacterIntoWater{});
    }
    inWater = true;
    pushWaterSample(1);
}

void Gubbo::leaveWater()
{
    inWater = false;
    pushWaterSample(0);
}

void Gubbo::pushWaterSample(int32_t sample)
{
    m_waterHistory.push(sample);
}

bool Gubbo::isNewestSampleInWater() const
{
    // An empty history counts as dry.
    return m_waterHistory.size() > 0 && m_waterHistory.sumOfNewest(1) == 1;
}

// The samples pushed on entering and leaving are 1 and 0, so their sum is the number of wet ones:
// 1, 0, 1 gives 2.
int32_t Gubbo::countInWater(int32_t newest) const
{
    return m_waterHistory.sumOfNewest(newest);
}
