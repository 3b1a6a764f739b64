#include "game/elements/Gubbo.h"

#include "game/effects/Candy.h"
#include "game/effects/GubboEatingRays.h"
#include "game/elements/Booka.h"
#include "game/elements/Thrower.h"
#include "game/progression/missions/MissionManager.h"
#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameRandom.h"
#include "game/scene/GameScene.h"
#include "game/store/StoreHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

#include <cfloat>
#include <cmath>

namespace {

const RGBAColor kSkin = {0.36f, 0.66f, 0.22f, 1.0f};
const RGBAColor kMouth = {0.45f, 0.08f, 0.10f, 1.0f};
const float kBodyRadius = 56.0f;
const float kDesignWidth = 640.0f;
const float kRadiansToDegrees = 180.0f / static_cast<float>(M_PI);
const int32_t kClipHitOnHead = 21;

// Three keyframes 0.03 s apart: at rest, squashed, at rest; mirror is the
// figure's scale sign, which the squash keeps.
Timeline* createImpactTimeline(const Gubbo::Squash& squash, float mirror)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(6);
    for (int32_t k = 0; k < 3; ++k) {
        const bool middle = k == 1;
        const float at = k == 0 ? 0.0f : 0.03f;
        timeline->addKeyFrame(KeyFrame::makeScale(mirror * (middle ? squash.scaleX : 1.0f),
                                                  middle ? squash.scaleY : 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR,
                                                  at));
        timeline->addKeyFrame(KeyFrame::makePosition(middle ? squash.offsetX : 0.0f, middle ? squash.offsetY : 0.0f,
                                                     KeyFrame::FRAME_TRANSITION_LINEAR, at));
    }
    return timeline;
}

void play(int64_t sound)
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(sound);
}

float idleDelay()
{
    return 9.0f + static_cast<float>(GameRandom::below(9));
}

// Degrees brought into 0..360.
float wrapDegrees(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

} // namespace

Gubbo::Squash Gubbo::impactSquash(int32_t direction, float impulse)
{
    Squash squash;
    if (direction < 0 || direction > 3)
        return squash;
    const float k = 0.75f * impulse;
    const float p = 60.0f * impulse;
    squash.direction = direction;
    if (direction >= 2) {
        squash.scaleX = 1.0f + k;
        squash.scaleY = 1.0f - k;
        squash.offsetY = direction == 3 ? p : -p;
    } else {
        squash.scaleX = 1.0f - k;
        squash.scaleY = 1.0f + k;
        squash.offsetX = direction == 1 ? p : -p;
    }
    return squash;
}

int32_t Gubbo::glanceClip(float angle)
{
    if (angle < 30.0f || angle > 330.0f)
        return CLIP_GLANCE_UP;
    if (angle > 60.0f && angle < 120.0f)
        return CLIP_GLANCE_RIGHT;
    if (angle > 150.0f && angle < 210.0f)
        return CLIP_GLANCE_DOWN;
    if (angle > 240.0f && angle < 300.0f)
        return CLIP_GLANCE_LEFT;
    return -1;
}

bool Gubbo::holdsCandy(int32_t state)
{
    return state == EATEN_AIRBORNE || state == EATEN || state == EATEN_LYING || state == DIVING ||
           state == EATEN_SWIMMING;
}

Gubbo* Gubbo::create(GameScene* scene, float x, float y)
{
    auto* gubbo = new Gubbo();
    gubbo->initWith(scene, x, y);
    gubbo->autorelease();
    return gubbo;
}

Gubbo* Gubbo::initWith(GameScene* owner, float x, float y)
{
    initDesignedAt(owner, x, y, TYPE_GUBBO);
    ContactListener::instance()->addPreSolveDelegate(this);
    ContactListener::instance()->addPostSolveDelegate(this);

    m_figure = FlashAnimation::createCopyOfResource(FL_GUBBO, true);
    m_hasClips = m_figure != nullptr;
    if (!m_figure)
        m_figure = BaseElement::create();
    m_figure->setAnchorAndParentAnchor(CENTER);
    showOnlyHatHolders();
    for (int32_t i = 0; i < m_figure->timelinesCount(); ++i) {
        if (Timeline* timeline = m_figure->getTimeline(i))
            timeline->delegate = this;
    }
    // idling, flying, rolling, hanging and swimming go on until something happens
    if (auto* animation = dynamic_cast<FlashAnimation*>(m_figure)) {
        for (int32_t clip : {CLIP_IDLE, CLIP_FLY, CLIP_ROLL, CLIP_CARRIED_IDLE, CLIP_SWIM})
            animation->setTimelineLoopTypeForClip(clip, Timeline::TIMELINE_REPLAY);
    }
    m_impactVertical = m_figure->addTimeline(createImpactTimeline(Squash(), 1.0f));
    m_impactHorizontal = m_figure->addTimeline(createImpactTimeline(Squash(), 1.0f));
    addTeleportTimelines();
    setView(m_figure);
    putOnHat(StoreHelper::getSelectedHat());

    // a character left of the middle looks right, towards it
    m_facingRight = this->x < kDesignWidth / 2.0f;
    m_figure->scaleX = m_facingRight ? -1.0f : 1.0f;
    playAnimation(CLIP_IDLE);
    m_idleTimer = idleDelay();
    if (body) {
        m_speeds = AverageSpeedCalculator::create(body, 255);
        m_speeds->retain();
    }
    PurchaseHelper::addStateChangedDelegate(this);
    return this;
}

void Gubbo::dealloc()
{
    ContactListener::instance()->removePreSolveDelegate(this);
    ContactListener::instance()->removePostSolveDelegate(this);
    PurchaseHelper::removeStateChangedDelegate(this);
    if (m_speeds)
        m_speeds->release();
    m_speeds = nullptr;
    SingleBodyObject::dealloc();
}

ZDictionary* Gubbo::getDesign()
{
    return scene ? scene->getDesign("gubbo") : nullptr;
}

bool Gubbo::isMouthOpen() const
{
    return m_state == MOUTH_OPEN || m_state == CARRIED_MOUTH_OPEN || m_state == AIRBORNE_MOUTH_OPEN ||
           m_state == SWIMMING_MOUTH_OPEN;
}

void Gubbo::playAnimation(int32_t clip)
{
    m_figure->setPosition(0.0f, 0.0f);
    m_figure->setScale(m_facingRight ? -1.0f : 1.0f, 1.0f);
    m_figure->stopActiveTimelines();
    if (m_hasClips && clip >= 0 && clip < m_figure->timelinesCount())
        m_figure->playTimeline(clip);
    m_clip = clip;
    m_pendingClip = -1;
}

void Gubbo::update(float delta)
{
    SingleBodyObject::update(delta);
    if (m_speeds && body)
        m_speeds->update();
    m_idleTimer = m_state != IDLE ? idleDelay() : m_idleTimer - delta;
    if (scene)
        watchCandies();
    if (m_state == IDLE && m_clip == CLIP_IDLE && m_idleTimer < 0.0f)
        playIdleVariation(static_cast<int32_t>(GameRandom::below(2)));
    if (m_facingRight && m_figure->scaleX > 0.0f)
        m_figure->scaleX = -m_figure->scaleX;
}

void Gubbo::faceTowards(float candyX)
{
    m_facingRight = candyX > x;
    m_figure->scaleX = std::fabs(m_figure->scaleX) * (m_facingRight ? -1.0f : 1.0f);
}

void Gubbo::watchCandies()
{
    if (!body)
        return;
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    float nearest = FLT_MAX;
    float nearestX = 0.0f;
    for (int32_t i = 0; candies && i < candies->count(); ++i) {
        auto* candy = static_cast<Candy*>(candies->objectAtIndex(i));
        if (!candy || !candy->body || candy->isEaten())
            continue;
        const float distance = kPixelsPerMetre * b2Distance(candy->body->GetWorldCenter(), body->GetWorldCenter());
        if (distance < nearest) {
            nearest = distance;
            nearestX = kPixelsPerMetre * candy->body->GetWorldCenter().x;
        }
    }
    // the gap between the two distances keeps the mouth from flickering
    struct Change {
        int32_t from, to, clip;
    };
    static const Change kNear[] = {{IDLE, MOUTH_OPEN, CLIP_MOUTH_OPENS},
                                   {CARRIED, CARRIED_MOUTH_OPEN, CLIP_CARRIED_MOUTH_OPENS},
                                   {AIRBORNE, AIRBORNE_MOUTH_OPEN, CLIP_AIR_MOUTH_OPENS},
                                   {SWIMMING, SWIMMING_MOUTH_OPEN, CLIP_SWIM_MOUTH_OPENS}};
    static const Change kFar[] = {{MOUTH_OPEN, IDLE, CLIP_MOUTH_CLOSES},
                                  {CARRIED_MOUTH_OPEN, CARRIED, CLIP_CARRIED_MOUTH_CLOSES},
                                  {AIRBORNE_MOUTH_OPEN, AIRBORNE_CANDY_AWAY, CLIP_AIR_MOUTH_CLOSES},
                                  {SWIMMING_MOUTH_OPEN, SWIMMING_CANDY_AWAY, CLIP_SWIM_MOUTH_CLOSES}};
    if (nearest < MOUTH_OPEN_DISTANCE) {
        for (const Change& change : kNear) {
            if (m_state != change.from)
                continue;
            m_state = change.to;
            faceTowards(nearestX);
            playAnimation(change.clip);
            play(SND_CHARACTER_GUBBO_CANDY_NEAR);
        }
    } else if (nearest > MOUTH_CLOSE_DISTANCE) {
        for (const Change& change : kFar) {
            if (m_state != change.from)
                continue;
            m_state = change.to;
            playAnimation(change.clip);
            play(SND_CHARACTER_GUBBO_CANDY_AWAY);
        }
    }
}

bool Gubbo::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact)
{
    // a booka has the larger type code, so the character comes first
    if (first == this && second->type == TYPE_BOOKA) {
        static_cast<Booka*>(second)->scare();
        return true;
    }
    // candies have the smaller type code, so they come first
    if (second != this || first->type != TYPE_CANDY)
        return false;
    contact->SetEnabled(false);
    auto* candy = static_cast<Candy*>(first);
    if (!candy->isEaten()) {
        candy->eat(this);
        ++m_eaten;
        // the thrower lets the candy go and takes the character at its next update, outside the step
        if (candy->thrower)
            candy->thrower->handOver(this);
        play(SND_CHARACTER_GUBBO_EAT_CANDY);
        throwCrumbs();
        // only the animation changes inside the step
        if (m_state == AIRBORNE_MOUTH_OPEN) {
            m_state = EATEN_AIRBORNE;
            playAnimation(CLIP_AIR_MOUTH_CLOSES);
        } else if (m_state == SWIMMING_MOUTH_OPEN) {
            m_state = EATEN_SWIMMING;
            playAnimation(CLIP_SWIM_MOUTH_CLOSES);
        } else if (m_state == CARRIED_MOUTH_OPEN) {
            m_state = EATEN_CARRIED;
            playAnimation(CLIP_CARRIED_MOUTH_CLOSES);
        } else {
            m_state = EATEN;
            playAnimation(CLIP_MOUTH_CLOSES);
        }
    }
    return true;
}

float Gubbo::tilt() const
{
    // whole degrees, brought into -180..180
    int32_t degrees = static_cast<int32_t>(body->GetAngle() * kRadiansToDegrees) % 360;
    if (degrees > 180)
        degrees -= 360;
    if (degrees < -180)
        degrees += 360;
    return static_cast<float>(degrees);
}

bool Gubbo::postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                      const b2ContactImpulse* impulse)
{
    if (first == this && second->type == TYPE_FROG) {
        m_grounded = true;
        return false;
    }
    if (second != this || first->type != TYPE_GENERAL_POLYGON || !body || !first->body)
        return false;
    m_grounded = true;
    const float i = impulse->normalImpulses[0];
    const float m = std::min(i, 0.5f);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 towards = manifold.points[0] - body->GetWorldCenter();
    // negative: the contact lies above the centre
    const float c = std::atan2(towards.y, towards.x);
    if (first->body->GetType() != b2_staticBody) {
        if (m_state == IDLE && c < 0.0f && i > 0.06f) {
            playAnimation(kClipHitOnHead);
            m_pendingClip = CLIP_IDLE;
            m_state = HIT_ON_HEAD;
            play(SND_CHARACTER_GUBBO_KICK);
            return true;
        }
        if ((m_state == AIRBORNE || m_state == ROLLING) && i > 0.08f) {
            playImpact(impactSquash(3, m));
            m_state = BUMPED;
            play(SND_CHARACTER_GUBBO_LANDING);
            return true;
        }
        return false;
    }
    // 0: the contact lies straight under the figure's feet
    const float phi = wrapDegrees(tilt() + 90.0f - c * kRadiansToDegrees);
    const bool flying = m_state == AIRBORNE || m_state == AIRBORNE_CANDY_AWAY || m_state == ROLLING ||
                        m_state == ROLLING_DOWNHILL;
    if (flying && m > 0.2f) {
        m_state = BUMPED;
        play(SND_CHARACTER_GUBBO_LANDING);
        int32_t direction = phi < 180.0f ? 1 : 0;
        if (phi < 60.0f || phi > 300.0f)
            direction = 3;
        else if (phi > 120.0f && phi < 240.0f)
            direction = 2;
        playImpact(impactSquash(direction, m));
        return false;
    }
    if (m_state == IDLE && std::fabs(tilt()) <= 19.0f && i > 0.1f) {
        playImpact(impactSquash(3, 1.4f * m));
        m_state = BUMPED;
        play(SND_CHARACTER_GUBBO_KICK);
        return true;
    }
    return false;
}

void Gubbo::playImpact(const Squash& squash)
{
    m_squash = squash;
    const int32_t index = squash.direction >= 2 ? m_impactVertical : m_impactHorizontal;
    m_figure->stopActiveTimelines();
    Timeline* timeline = createImpactTimeline(squash, m_facingRight ? -1.0f : 1.0f);
    timeline->delegate = this;
    m_figure->addTimelineWithIndex(timeline, index);
    m_figure->playTimeline(index);
}

void Gubbo::onClipFinished(int32_t clip)
{
    const int32_t s = m_state;
    if (clip == 36) {
        playAnimation(s == THROWN ? CLIP_THROWN : CLIP_FLY);
    } else if (clip == CLIP_MOUTH_CLOSES && s != EATEN && s != EATEN_LYING) {
        // the candy went away: a look back towards the middle of the screen
        if (x < kDesignWidth / 2.0f - 50.0f)
            m_facingRight = true;
        else if (x > kDesignWidth / 2.0f + 50.0f)
            m_facingRight = false;
        playAnimation(CLIP_AFTER_MOUTH_CLOSED);
        m_state = DISAPPOINTED;
    } else if (clip == CLIP_AFTER_MOUTH_CLOSED) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (clip == CLIP_CARRIED_MOUTH_CLOSES) {
        if (s == EATEN_CARRIED) {
            playAnimation(CLIP_CARRIED_EATEN);
        } else {
            playAnimation(31);
            m_state = CARRIED_CANDY_AWAY;
        }
    } else if (clip == CLIP_SWIM_MOUTH_CLOSES) {
        if (s == EATEN_SWIMMING) {
            playAnimation(41);
        } else {
            playAnimation(CLIP_SWIM);
            m_state = SWIMMING;
        }
    } else if (clip == CLIP_AIR_MOUTH_CLOSES) {
        if (s == EATEN_AIRBORNE) {
            playAnimation(CLIP_EATEN_FLYING);
        } else {
            playAnimation(CLIP_FLY);
            m_state = AIRBORNE;
            m_grounded = false;
        }
    } else if (clip == CLIP_CARRIED || clip == 31 || clip == 32) {
        playAnimation(CLIP_CARRIED_IDLE);
        m_state = CARRIED;
    } else if (clip == CLIP_HOPPED_UP && (s == LYING || s == EATEN_LYING)) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (clip == 5 || clip == 6 || clip == 7) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (clip == CLIP_TURN && (s == TURNING_RIGHT || s == TURNING_LEFT)) {
        m_facingRight = s == TURNING_RIGHT;
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (s == IDLE && (clip == 9 || clip == 10 || clip == 11)) {
        playAnimation(CLIP_IDLE);
        m_idleTimer = idleDelay();
    } else if (s == ROLLING_DOWNHILL) {
        m_state = IDLE;
    } else if (s == DIVING && clip == 37) {
        m_state = SWIMMING;
        playAnimation(CLIP_SWIM);
    } else if (s == THROWN) {
        playAnimation(CLIP_IDLE);
    } else if (clip == kClipHitOnHead) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (s == IDLE && clip >= CLIP_GLANCE_UP && clip <= CLIP_GLANCE_LEFT) {
        playAnimation(CLIP_IDLE);
    }
}

void Gubbo::timelineFinished(Timeline* timeline)
{
    if (!timeline || timeline->element != m_figure)
        return;
    const int32_t index = m_figure->getTimelineIndex(timeline);
    if (teleportTimelineFinished(index))
        return;
    if (index != m_impactVertical && index != m_impactHorizontal) {
        if (index >= 0 && index < CLIP_COUNT)
            onClipFinished(index);
        return;
    }
    // an impact ends in a roll when the figure spins along, else at rest
    m_squash = Squash();
    if (m_speeds && std::fabs(m_speeds->getAngular5()) > 1.0f && m_speeds->getLinear5().Length() > 0.5f) {
        playAnimation(CLIP_ROLL);
        m_state = ROLLING;
        static const int64_t kRolls[] = {SND_CHARACTER_GUBBO_ROLLS_01, SND_CHARACTER_GUBBO_ROLLS_02,
                                         SND_CHARACTER_GUBBO_ROLLS_03};
        play(kRolls[GameRandom::below(3)]);
    } else {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    }
}

void Gubbo::setThrower(Thrower* holder)
{
    m_figure->setPosition(0.0f, 0.0f);
    thrower = holder;
    if (holdsCandy(m_state) || m_state == SAD)
        return;
    playAnimation(CLIP_THROWN);
    m_state = THROWN;
}

void Gubbo::releaseThrower()
{
    thrower = nullptr;
    afterRelease(false);
}

void Gubbo::attachToHelicopter(Helicopter* helicopter)
{
    m_figure->setPosition(0.0f, 0.0f);
    HelicopterDelegate::attachToHelicopter(helicopter);
    if (holdsCandy(m_state)) {
        m_state = EATEN_CARRIED;
        playAnimation(CLIP_CARRIED_EATEN);
    } else if (m_state == SAD) {
        playAnimation(CLIP_CARRIED_SAD);
    } else {
        m_state = CARRIED;
        playAnimation(CLIP_CARRIED);
    }
}

void Gubbo::detachFromHelicopter()
{
    HelicopterDelegate::detachFromHelicopter();
    afterRelease(true);
}

void Gubbo::afterRelease(bool fromHelicopter)
{
    if (holdsCandy(m_state)) {
        playAnimation(CLIP_EATEN_FLYING);
        m_state = EATEN_AIRBORNE;
    } else if (m_state == SAD) {
        // the sad figure keeps its clip, or starts it again after a flight
        if (fromHelicopter)
            playAnimation(CLIP_SAD);
    } else {
        playAnimation(CLIP_FLY);
        m_state = AIRBORNE;
    }
    m_grounded = false;
    play(SND_CHARACTER_GUBBO_FLY);
}

void Gubbo::enterWater()
{
    if (!m_waterMissionSent) {
        m_waterMissionSent = true;
        MissionManager::instance()->onGameEvent(MISSION_WATER, 1);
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
    m_waterHistory.push_front(sample);
    while (static_cast<int32_t>(m_waterHistory.size()) > WATER_HISTORY)
        m_waterHistory.pop_back();
}

int32_t Gubbo::countInWater(int32_t newest) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < newest && i < static_cast<int32_t>(m_waterHistory.size()); ++i)
        count += m_waterHistory[static_cast<size_t>(i)];
    return count;
}

void Gubbo::throwCrumbs()
{
    if (scene)
        GubboEatingRays::burst(scene->getParticleLayer(0), x, y);
}

void Gubbo::onCandyLost()
{
    // rain candies that miss are no loss
    if (m_state == SAD || (scene && scene->isPowerUpMode(GameScene::POWER_UP_CANDY_RAIN)))
        return;
    play(SND_CHARACTER_GUBBO_NOCANDY);
    if (m_state >= 22 && m_state <= 29)
        playAnimation(CLIP_CARRIED_SAD);
    else if (m_state >= 30 && m_state <= 36)
        playAnimation(CLIP_SWIM_SAD);
    else
        playAnimation(CLIP_SAD);
    m_state = SAD;
}

int32_t Gubbo::lookAt(const b2Vec2& point, float draw)
{
    if (m_state != IDLE || m_clip != CLIP_IDLE || draw > 0.4f)
        return -1;
    float angle = wrapDegrees(std::atan2(point.y - y, point.x - x) * kRadiansToDegrees - rotation + 90.0f);
    if (m_facingRight)
        angle = 360.0f - angle;
    const int32_t clip = glanceClip(angle);
    if (clip >= 0)
        playAnimation(clip);
    m_idleTimer = idleDelay();
    return clip;
}

void Gubbo::playIdleVariation(int32_t variation)
{
    const bool slap = variation == 1;
    playAnimation(slap ? CLIP_IDLE_SLAP : CLIP_IDLE_FINGER_TO_MOUTH);
    play(slap ? SND_CHARACTER_GUBBO_IDLE_SLAP : SND_CHARACTER_GUBBO_IDLE_FINGER_TO_MOUTH);
}

bool Gubbo::onTouchDown(const NX::Touch& touch)
{
    if (m_state == IDLE && b2Distance(b2Vec2(touch.x, touch.y), b2Vec2(x, y)) < 50.0f)
        playIdleVariation(static_cast<int32_t>(GameRandom::below(2)));
    return false;
}

bool Gubbo::onTouchUp(const NX::Touch& touch)
{
    lookAt(b2Vec2(touch.x, touch.y), static_cast<float>(GameRandom::next()) * 2.3283064e-10f);
    return false;
}

void Gubbo::draw()
{
    hideHatHolders();
    preDraw();
    // the figure's squash and mirror shape the drawn body
    const float sx = std::fabs(m_figure->scaleX);
    const float sy = m_figure->scaleY;
    const float cx = drawX + m_figure->x;
    const float cy = drawY + m_figure->y;
    const float look = m_facingRight ? 4.0f : -4.0f;
    drawFilledEllipse(32, cx, cy, kBodyRadius * sx, kBodyRadius * sy, kSkin);
    drawFilledEllipse(24, cx, cy - 10.0f * sy, 26.0f * sx, (isMouthOpen() ? 22.0f : 4.0f) * sy, kMouth);
    for (float side : {-22.0f, 22.0f}) {
        drawFilledCircle(12, cx + side * sx, cy - 34.0f * sy, 9.0f, {1.0f, 1.0f, 1.0f, 1.0f});
        drawFilledCircle(8, cx + side * sx + look, cy - 34.0f * sy, 4.0f, {0.1f, 0.1f, 0.1f, 1.0f});
    }
    postDraw();
}
