/*
 * Runs the character as a state machine that update() drives once per call: timers first, then
 * leaving the screen, turning, candy distance, rolling, flight and water, in that order. Most
 * steps test m_state and, when they change it, start the matching clip on m_figure, so state and
 * clip have to move together. Averages from m_speeds and the water samples decide when motion has
 * settled, which keeps a single odd step from switching states. Eating starts the countdowns that
 * end in reportWin, while leaving the screen ends in reportLoss. What initWith registers or
 * retains, dealloc gives back.
 */
#include "game/elements/Gubbo.h"

#include "game/economy/CustomizationItems.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/Candy.h"
#include "game/effects/GubboEatingRays.h"
#include "game/elements/GubboSupport.h"
#include "game/elements/Rope.h"
#include "game/elements/Thrower.h"
#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "game/shell/GameReports.h"
#include "game/shell/HatEvents.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <cfloat>
#include <cmath>
#include <string>

using gubbo::kDesignWidth;
using gubbo::kRadiansToDegrees;

namespace {

/// The candy skin as the missions name it (1 marmalade, 2 the swirl, 3 chocolate, 4 christmas) from the candy's
/// own skin index; the other skins keep their index past those.
int64_t missionSkinId(int32_t skinIndex)
{
    // Candy index 2 becomes mission id 4, 3 becomes 2 and 4 becomes 3. An index outside 0..4, such
    // as 7 or -1, passes through unchanged.
    static const int64_t kIds[] = {0, 1, 4, 2, 3};
    return skinIndex >= 0 && skinIndex < 5 ? kIds[skinIndex] : skinIndex;
}

const RGBAColor kGubboSkin = {0.36f, 0.66f, 0.22f, 1.0f};
const RGBAColor kMouth = {0.45f, 0.08f, 0.10f, 1.0f};
const float kBodyRadius = 56.0f;

bool isLooping(int32_t clip)
{
    // initWith sets these clips to replay; the others keep the loop type they come with.
    return clip == Gubbo::CLIP_IDLE || clip == Gubbo::CLIP_FLY || clip == Gubbo::CLIP_ROLL ||
           clip == Gubbo::CLIP_CARRIED_IDLE || clip == Gubbo::CLIP_SWIM;
}

} // namespace

bool Gubbo::holdsCandy(int32_t state)
{
    // Differs from isEatingState in two states: DIVING counts here although nothing is being
    // chewed, and EATEN_CARRIED counts there but not here.
    return state == EATEN_AIRBORNE || state == EATEN || state == EATEN_LYING || state == DIVING ||
           state == EATEN_SWIMMING;
}

bool Gubbo::isEatingState(int32_t state)
{
    return state == EATEN_AIRBORNE || state == EATEN || state == EATEN_LYING || state == EATEN_CARRIED ||
           state == EATEN_SWIMMING;
}

// update() scans this list for a clip that is playing, so the order of the entries carries no
// meaning. A clip added here gets the landing squash at its end.
const int32_t Gubbo::landingAnimations[12] = {
    CLIP_HOPPED_UP,   CLIP_MOUTH_CLOSES,  CLIP_AIR_MOUTH_CLOSES, CLIP_SWIM_MOUTH_CLOSES,
    CLIP_AFTER_MOUTH_CLOSED, CLIP_HIT_ON_HEAD, CLIP_ROLL_FORWARDS, CLIP_ROLL_BACKWARDS,
    CLIP_JOY_1, CLIP_JOY_2, CLIP_IDLE_FINGER_TO_MOUTH, CLIP_IDLE_SLAP,
};

Gubbo* Gubbo::create(GameScene* scene, const ZDictionary* attributes)
{
    auto* gubbo = new Gubbo();
    gubbo->initWith(scene, attributes);
    gubbo->autorelease();
    return gubbo;
}

Gubbo* Gubbo::create(GameScene* scene, float x, float y)
{
    ZDictionary* attributes = ZDictionary::create();
    // The description holds level units as text, half the pixel value: x = 301 becomes
    // "150.500000".
    setDescriptionString(attributes, "x", std::to_string(x / 2.0f).c_str());
    setDescriptionString(attributes, "y", std::to_string(y / 2.0f).c_str());
    return create(scene, attributes);
}

Gubbo* Gubbo::initWith(GameScene* owner, const ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    ZDictionary* description = designWith(attributes);
    setDescriptionString(description, "normalizeShape", "true");
    setBody(createBodyFromAttributes(world, description));
    type = TYPE_GUBBO;

    // Either kind of figure ends up in m_figure, so the code below treats both alike, and m_hasArt
    // remembers which one it is for draw().
    m_figure = FlashAnimation::createCopyOfResource(FL_GUBBO, true);
    m_hasArt = m_figure != nullptr;
    if (!m_figure)
        m_figure = createStandInFigure();
    // the art's centre sits a little right of and below the body's
    m_figure->setPosition(0.0f, 0.0f);
    m_figure->translateX = -8.0f;
    m_figure->translateY = -11.0f;
    m_figure->setAnchorAndParentAnchor(CENTER);
    for (int32_t clip = 0; clip < CLIP_COUNT; ++clip) {
        if (!isLooping(clip))
            continue;
        if (auto* animation = dynamic_cast<FlashAnimation*>(m_figure))
            animation->setTimelineLoopTypeForClip(clip, Timeline::TIMELINE_REPLAY);
        else if (Timeline* timeline = m_figure->getTimeline(clip))
            timeline->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    }
    // At this point the figure holds just its clips. The procedural timelines are added further
    // down by addProceduralTimelines, so this loop does not reach them.
    for (int32_t i = 0; i < m_figure->timelinesCount(); ++i) {
        if (Timeline* timeline = m_figure->getTimeline(i))
            timeline->delegate = this;
    }
    setView(m_figure);
    m_appearance = mok2::visuals::AppearanceElement::create();
    m_appearance->setAnchorAndParentAnchor(CENTER);
    m_appearance->setSize(100.0f, 100.0f);
    m_appearance->setPeriod(4000);
    addChild(m_appearance);
    // The callback captures nothing and so does not depend on this character's lifetime. The
    // subscription is kept in m_hatShown for dealloc to end.
    m_hatShown = m_appearance->getEventBus().subscribeVoid<mok2::visuals::events::BecameVisible>(
        [](const mok2::visuals::events::BecameVisible&) {
            if (auto bus = NX3::getEventBus())
                bus->post(mok2::hats::events::Shown{});
        });
    putOnHat(CustomizationItems::getSelectedHat());

    // a character left of the middle looks right, towards it
    m_facingRight = this->x < kDesignWidth / 2.0f;
    // The scene's flag is used up here: the first character set up while it is on greets, and a
    // later one starts with the idle clip.
    if (scene && scene->characterEntranceEnabled) {
        scene->characterEntranceEnabled = false;
        sayHelloIfCan();
    } else {
        playAnimation(CLIP_IDLE);
    }
    // The art looks left at scale 1, so a negative scaleX means facing right throughout this
    // class.
    m_figure->scaleX = m_facingRight ? -1.0f : 1.0f;
    addProceduralTimelines();

    // The listener is shared and is handed this object as a delegate, so both registrations must
    // be undone in dealloc.
    ContactListener::instance()->addPreSolveDelegate(this, this);
    ContactListener::instance()->addPostSolveDelegate(this, this);
    m_idleTimer = gubbo::idleDelay();
    if (body) {
        // create() is followed by a retain because the meter has to outlive this call; dealloc
        // holds the matching release.
        m_speeds = AverageSpeedCalculator::create(body, 255);
        m_speeds->retain();
    }
    PurchaseHelper::addStateChangedDelegate(this);
    return this;
}

Gubbo* Gubbo::find(GameScene* scene)
{
    // The cast also gives null when the object with that id is of another class.
    return scene ? dynamic_cast<Gubbo*>(scene->findObjectById(ZString::createWithCString("gubbo"))) : nullptr;
}

BaseElement* Gubbo::createStandInFigure()
{
    BaseElement* figure = BaseElement::create();
    figure->setSize(2.0f * kBodyRadius, 2.0f * kBodyRadius);
    // One timeline per Clip value, added in order, lets the clip numbers serve as timeline indices
    // here too. Both keyframes are equal, so a clip moves nothing and just lasts its 0.3 s, which
    // still gives the state changes an end to wait for.
    for (int32_t clip = 0; clip < CLIP_COUNT; ++clip) {
        Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
        timeline->addKeyFrame(KeyFrame::makeSkew(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
        timeline->addKeyFrame(KeyFrame::makeSkew(0.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, STAND_IN_CLIP_LENGTH));
        figure->addTimeline(timeline);
    }
    return figure;
}

void Gubbo::dealloc()
{
    // The base class's dealloc comes last, after the shared listeners have been told to drop this
    // object.
    if (m_speeds)
        m_speeds->release();
    m_speeds = nullptr;
    ContactListener::instance()->removePreSolveDelegate(this);
    ContactListener::instance()->removePostSolveDelegate(this);
    PurchaseHelper::removeStateChangedDelegate(this);
    m_hatShown.unsubscribe();
    SingleBodyObject::dealloc();
}

ZDictionary* Gubbo::getDesign()
{
    return scene ? scene->getDesign("gubbo") : nullptr;
}

bool Gubbo::isMouthOpen() const
{
    // These are the states watchCandies enters when a candy is near; a new open-mouth state
    // belongs in both places.
    return m_state == MOUTH_OPEN || m_state == CARRIED_MOUTH_OPEN || m_state == AIRBORNE_MOUTH_OPEN ||
           m_state == SWIMMING_MOUTH_OPEN;
}

void Gubbo::update(float delta)
{
    // the landing squash starts in the last 0.125 s of a landing clip
    if (!isPlaying(landSquashTimeline())) {
        for (int32_t clip : landingAnimations) {
            if (!isPlaying(clip))
                continue;
            const Timeline* timeline = m_figure->getTimeline(clip);
            if (timeline->time > timeline->length - 0.125f) {
                start(landSquashTimeline());
                break;
            }
        }
    }
    SingleBodyObject::update(delta);
    if (m_speeds && body)
        m_speeds->update();
    // The timers run even without a body or scene, so a pending win still falls due. The steps
    // after the check below use both pointers freely.
    updateTimers(delta);
    if (!body || !scene) {
        return;
    }
    sendWaterMissions(delta);
    leaveScreen();
    turnToTheMiddle();
    // Runs before the roll and take-off rules: a candy in range turns IDLE into MOUTH_OPEN, and
    // neither startRoll nor takeOff then applies in this update.
    watchCandies();
    // a roll that goes on skips the roll start and the take-off
    if (m_state != ROLLING || settleRoll()) {
        if (m_state == IDLE)
            startRoll();
        takeOff();
    }
    if (updateByState())
        updateWater();
    rightInWater();
    updateCandyRain(delta);
    // Puts the mirroring back when scaleX has turned positive on a character facing right. Just
    // the sign changes, so a squash of 1.1 becomes -1.1 and keeps its size.
    if (m_facingRight && m_figure->scaleX > 0.0f)
        m_figure->scaleX = -m_figure->scaleX;
}

void Gubbo::updateTimers(float delta)
{
    // Outside IDLE the delay is drawn afresh on every update, so a return to idle starts with a
    // full wait.
    m_idleTimer = m_state != IDLE ? gubbo::idleDelay() : m_idleTimer - delta;
    m_booCooldown -= delta;
    m_winTimer -= delta;
    // m_winPending stays set after the win; m_finished in reportWin stops the repeated calls from
    // winning twice.
    if (m_winTimer <= 0.0f && m_winPending)
        reportWin();
}

void Gubbo::updateCandyRain(float delta)
{
    // Later candies do not restart this countdown, unlike m_winTimer. With candies eaten at 0, 2
    // and 4 s, m_winTimer would run out at 6.8 s, but this one wins at 5 s.
    if (!m_candyRainEaten || m_finished || !isCandyRain())
        return;
    m_candyRainTimer -= delta;
    if (m_candyRainTimer <= 0.0f)
        reportWin();
}

bool Gubbo::isCandyRain() const
{
    return scene && scene->isPowerUpMode(GameScene::POWER_UP_CANDY_RAIN);
}

void Gubbo::reportWin()
{
    if (m_finished)
        return;
    // Set before the scene is called, so a call that comes back here during onLevelWon returns at
    // once.
    m_finished = true;
    if (scene)
        scene->onLevelWon();
}

void Gubbo::reportLoss()
{
    m_lost = true;
    if (scene)
        scene->onLevelLost();
}

void Gubbo::sendWaterMissions(float delta)
{
    if (!isNewestSampleInWater())
        return;
    // Sends the length of this update, so a receiver can add up the time spent swimming.
    NX3::getEventBus()->post(Events::Game::CharacterSwam{delta});
    const b2Fixture* fixture = body->GetFixtureList();
    if (!fixture)
        return;
    const b2AABB& box = fixture->GetAABB(0);
    // The box is in metres and is turned into pixels. With y growing downwards, y plus half the
    // height is the body's lower edge; just the first fixture is measured.
    const float halfHeight = (box.upperBound.y - box.lowerBound.y) * 0.5f * kPixelsPerMetre;
    if (y + halfHeight > ScreenSizeMgr::getScreenBottomRight().y)
        NX3::getEventBus()->post(Events::Game::CharacterReachedBottom{});
}

void Gubbo::leaveScreen()
{
    // After a win or a loss, leaving the screen has no further effect.
    if (m_finished || m_lost || !isOffScreen(70))
        return;
    // a balloon's rope on the character's body carried it away
    ZArray<BaseElement>* ropes = scene->getList(GameScene::ROPES);
    for (int32_t i = 0; ropes && i < ropes->count(); ++i) {
        auto* rope = static_cast<Rope*>(ropes->objectAtIndex(i));
        if (rope && gubbo::tiesToBalloon(rope, body)) {
            // The break keeps this to one event even when several ropes tie the body to balloons.
            // The loss below is reported with or without such a rope.
            NX3::getEventBus()->post(Events::Game::CharacterFlewAway{});
            break;
        }
    }
    reportLoss();
    gubbo::playOneOf({SND_CHARACTER_GUBBO_FLY_AWAY_01, SND_CHARACTER_GUBBO_FLY_AWAY_02});
}

void Gubbo::turnToTheMiddle()
{
    if (m_state != IDLE || !isPlaying(CLIP_IDLE) || !m_speeds)
        return;
    // Turning waits until the body is nearly at rest and upright, so the clip does not start in
    // the middle of a slide or a wobble.
    if (m_speeds->getLinear14().Length() >= 0.2f || std::fabs(m_speeds->getAngular14()) >= 0.1f ||
        std::fabs(tilt()) > 19.0f)
        return;
    // Within 50 px of the middle either direction is kept, so a character standing there does not
    // turn back and forth. The turning state also fails the IDLE check above, which holds off a
    // second turn.
    const float middle = kDesignWidth / 2.0f;
    if (m_facingRight && x > middle + 50.0f)
        m_state = TURNING_LEFT;
    else if (!m_facingRight && x < middle - 50.0f)
        m_state = TURNING_RIGHT;
    else
        return;
    playAnimation(CLIP_TURN);
}

float Gubbo::nearestCandy(float& candyX) const
{
    ZArray<BaseElement>* candies = scene->getList(GameScene::CANDIES);
    // With no candy left, FLT_MAX is returned and candyX stays untouched. watchCandies takes that
    // as far away, so an open mouth closes.
    float nearest = FLT_MAX;
    for (int32_t i = 0; candies && i < candies->count(); ++i) {
        auto* candy = static_cast<Candy*>(candies->objectAtIndex(i));
        if (!candy || !candy->body || candy->isEaten())
            continue;
        const float distance = kPixelsPerMetre * b2Distance(candy->body->GetWorldCenter(), body->GetWorldCenter());
        if (distance < nearest) {
            nearest = distance;
            candyX = kPixelsPerMetre * candy->body->GetWorldCenter().x;
        }
    }
    return nearest;
}

void Gubbo::watchCandies()
{
    float candyX = 0.0f;
    const float nearest = nearestCandy(candyX);
    // the gap between the two distances keeps the mouth from flickering
    struct Change {
        // A row applies when m_state equals its from value. No to value is also a from value in
        // the same table, so one call makes at most one change even though the loops run on.
        int32_t from = 0, to = 0, clip = 0;
    };
    static const Change kNear[] = {{IDLE, MOUTH_OPEN, CLIP_MOUTH_OPENS},
                                   {CARRIED, CARRIED_MOUTH_OPEN, CLIP_CARRIED_MOUTH_OPENS},
                                   {AIRBORNE, AIRBORNE_MOUTH_OPEN, CLIP_AIR_MOUTH_OPENS},
                                   {SWIMMING, SWIMMING_MOUTH_OPEN, CLIP_SWIM_MOUTH_OPENS}};
    // On the ground and when carried, the mouth can open again straight away. In the air and in
    // water the state goes to a CANDY_AWAY value that kNear does not list, so it must change
    // before the mouth reopens.
    static const Change kFar[] = {{MOUTH_OPEN, IDLE, CLIP_MOUTH_CLOSES},
                                  {CARRIED_MOUTH_OPEN, CARRIED, CLIP_CARRIED_MOUTH_CLOSES},
                                  {AIRBORNE_MOUTH_OPEN, AIRBORNE_CANDY_AWAY, CLIP_AIR_MOUTH_CLOSES},
                                  {SWIMMING_MOUTH_OPEN, SWIMMING_CANDY_AWAY, CLIP_SWIM_MOUTH_CLOSES}};
    // At 149 px the mouth opens, at 160 px it stays as it is, and at 171 px it closes.
    if (nearest < MOUTH_OPEN_DISTANCE) {
        for (const Change& change : kNear) {
            if (m_state != change.from)
                continue;
            m_state = change.to;
            faceTowards(candyX);
            playAnimation(change.clip);
            gubbo::play(SND_CHARACTER_GUBBO_CANDY_NEAR);
        }
    } else if (nearest > MOUTH_CLOSE_DISTANCE) {
        for (const Change& change : kFar) {
            if (m_state != change.from)
                continue;
            m_state = change.to;
            playAnimation(change.clip);
            gubbo::play(SND_CHARACTER_GUBBO_CANDY_AWAY);
        }
    }
}

void Gubbo::faceTowards(float candyX)
{
    m_facingRight = candyX > x;
    // Taking the absolute value first keeps the current squash and sets just the direction. A
    // candy at exactly the same x counts as being on the left.
    m_figure->scaleX = std::fabs(m_figure->scaleX) * (m_facingRight ? -1.0f : 1.0f);
}

bool Gubbo::settleRoll()
{
    // Both the short and the long average of the spin must be low, so a brief pause in a roll does
    // not end it.
    if (std::fabs(m_speeds->getAngular5()) >= 0.1f || std::fabs(m_speeds->getAngular59()) >= 0.1f)
        return false;
    playAnimation(CLIP_IDLE, true);
    m_state = IDLE;
    return true;
}

void Gubbo::startRoll()
{
    const b2Vec2 average = m_speeds->getLinear5();
    // With y pointing down, 90 degrees is straight down and 10..170 means moving downhill.
    const float a = std::atan2(average.y, average.x) * kRadiansToDegrees;
    float g = a - body->GetAngle() * kRadiansToDegrees;
    // Folding by 180 degrees compares the body's line with the direction of motion, whichever end
    // leads. For motion at 45 degrees, a body at 45.5 gives -0.5 and one at 225 gives -180, folded
    // to 0; both pass. One at 50 gives -5 and is refused.
    while (g > 170.0f)
        g -= 180.0f;
    while (g < -170.0f)
        g += 180.0f;
    // The last roll's angle blocks another roll on much the same slope: after one at 45 degrees
    // the next needs less than 30 or more than 60. Its huge starting value lets the first roll
    // through.
    if (a <= 10.0f || a >= 170.0f || std::fabs(a - m_lastRollAngle) <= 15.0f || std::fabs(g) >= 1.0f ||
        average.Length() <= 0.5f)
        return;
    m_state = ROLLING_DOWNHILL;
    m_lastRollAngle = a;
    const bool forwards = m_facingRight ? average.x > 0.0f : average.x < 0.0f;
    playAnimation(forwards ? CLIP_ROLL_FORWARDS : CLIP_ROLL_BACKWARDS);
    // Both roll clips are in landingAnimations, so they run into the landing squash, whose end
    // starts this clip.
    m_pendingAnimation = CLIP_IDLE;
}

void Gubbo::takeOff()
{
    if ((m_state != IDLE && m_state != PLEASED) || !m_speeds->isInFlight())
        return;
    playAnimation(CLIP_FLY, true);
    m_state = AIRBORNE;
    gubbo::play(SND_CHARACTER_GUBBO_FLY);
    // Landing in updateByState requires this flag, so it has to be set anew after take-off before
    // the flight can end.
    m_grounded = false;
}

bool Gubbo::updateByState()
{
    const bool still = body->GetLinearVelocity().Length() < 0.01f;
    // Just the vertical speed is tested, so a character that slides sideways after touching down
    // still counts as landed.
    if (m_state == AIRBORNE && m_grounded && std::fabs(m_speeds->getLinear5().y) < 0.2f &&
        std::fabs(m_speeds->getLinear29().y) < 0.2f) {
        // A landing from a booka jump squashes twice as deep: 0.2 gives a scale of 1.2 by 0.8,
        // against 1.1 by 0.9.
        playAnimation(CLIP_IDLE, true, isPlaying(CLIP_BOOKA_JUMP) ? 0.2f : 0.1f);
        m_state = IDLE;
    }
    if (m_state == IDLE) {
        // A body at rest but tipped over by 61 degrees or more hops up, the side following the
        // sign of the tilt. LYING keeps the hop from being started again in the next update.
        if (still && std::fabs(tilt()) >= 61.0f) {
            playProcedural(tilt() < 0.0f ? HOP_UP_LEFT : HOP_UP_RIGHT);
            m_state = LYING;
            return false;
        }
        updateIdle();
        return true;
    }
    if (m_state == EATEN_AIRBORNE) {
        // Chewing waits for the ground: the candy eaten in flight stays in EATEN_AIRBORNE until
        // the vertical averages have settled.
        if (!m_grounded || std::fabs(m_speeds->getLinear5().y) >= 0.01f || std::fabs(m_speeds->getLinear59().y) >= 0.1f)
            return false;
        playAnimation(CLIP_CHEW);
        m_state = EATEN;
    }
    if (m_state == EATEN && still && std::fabs(tilt()) >= 61.0f) {
        // Uses start() rather than playProcedural, which would reset and stop the figure and so
        // cut off the chewing clip.
        start(tilt() < 0.0f ? hopUpLeftTimeline() : hopUpRightTimeline());
        m_state = EATEN_LYING;
    }
    return true;
}

void Gubbo::updateIdle()
{
    ZArray<Timeline>* active = m_figure->getActiveTimelines();
    Timeline* first = active && active->count() > 0 ? active->objectAtIndex(0) : nullptr;
    // Requires the idle clip itself to be the first active timeline, so a greeting or a running
    // variation is not interrupted.
    if (first && m_figure->getTimelineIndex(first) == CLIP_IDLE && m_idleTimer < 0.0f)
        playIdleVariation(static_cast<int32_t>(GameRandom::below(2)));
}

void Gubbo::updateWater()
{
    // Three wet samples among the newest five start the dive, and a booka scare holds it off until
    // the cooldown has passed.
    if ((m_state == IDLE || m_state == AIRBORNE || m_state == ROLLING) && countInWater(5) > 2 &&
        m_booCooldown < 0.0f) {
        m_state = DIVING;
        playAnimation(CLIP_DIVE, true);
    }
    // Leaving is slower than entering: swimming ends at 23 or fewer wet samples of 59 (0.39),
    // while 24 (0.41) keep it going. Bobbing at the surface therefore does not flip the state.
    if (m_state == SWIMMING && static_cast<float>(countInWater(59)) / 59.0f < 0.4f) {
        m_state = IDLE;
        playAnimation(CLIP_IDLE, true);
    }
}

void Gubbo::rightInWater()
{
    if (static_cast<float>(countInWater(59)) / 59.0f <= 0.5f || body->GetType() != b2_dynamicBody)
        return;
    float angle = std::fmod(body->GetAngle() * kRadiansToDegrees, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // Turns the body upright the shorter way, and harder the further it leans: 90 degrees gives
    // about -0.00081 and 270 degrees the same with a plus sign.
    const float impulse = angle < 180.0f ? -1e-7f * angle * angle : 1e-7f * (360.0f - angle) * (360.0f - angle);
    applyImpulse(b2Vec2(0.0f, 0.0f), impulse);
}

void Gubbo::applyImpulse(const b2Vec2& linear, float angular)
{
    if (!body || body->GetType() != b2_dynamicBody)
        return;
    // Applied at the centre of mass, the linear part adds no spin; turning comes from the angular
    // part alone.
    if (linear.LengthSquared() > 0.0f)
        body->ApplyLinearImpulse(linear, body->GetWorldCenter(), true);
    if (angular != 0.0f)
        body->ApplyAngularImpulse(angular, true);
}

float Gubbo::tilt() const
{
    // whole degrees, brought into -180..180; fmod first, so the cast stays in range
    const float angle = std::fmod(body->GetAngle() * kRadiansToDegrees, 360.0f);
    // Casting a value that is not finite to an integer is undefined, so such an angle counts as
    // upright.
    if (!std::isfinite(angle))
        return 0.0f;
    // The cast drops the fraction, so 60.9 counts as 60 and misses the 61 degree limit. An angle
    // of 190 becomes -170, while 180 stays 180.
    int32_t degrees = static_cast<int32_t>(angle);
    if (degrees > 180)
        degrees -= 360;
    if (degrees < -180)
        degrees += 360;
    return static_cast<float>(degrees);
}

void Gubbo::eatCandy(Candy* candy)
{
    gubbo::restart(SND_CHARACTER_GUBBO_EAT_CANDY);
    const auto bus = NX3::getEventBus();
    bus->post(Events::Game::CandyEaten{missionSkinId(candy->getSkin())});
    // Must come before the state changes below, so that the flight is judged as it was when the
    // candy was touched.
    if (!isNewestSampleInWater() && isFlying())
        bus->post(Events::Game::CandyEatenInAir{});
    // the thrower lets the candy go and takes the character at its next update, outside the step
    if (candy->thrower)
        candy->thrower->handOver(this);
    candy->eat(this);
    ++m_eaten;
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
        // Takes in every state outside the three above, so a candy that touches the character
        // while its mouth is shut is eaten as well.
        m_state = EATEN;
        playAnimation(CLIP_MOUTH_CLOSES);
        // the chewing follows the closing mouth through the landing squash
        m_pendingAnimation = CLIP_CHEW;
    }
    // Each candy restarts the wait: with candies at 0 and 2 s this timer runs out at 4.8 s.
    m_winTimer = WIN_DELAY;
    m_winPending = true;
    // Once set, this stays set, so the rain countdown runs from the first candy eaten.
    m_candyRainEaten = m_candyRainEaten || isCandyRain();
    throwCrumbs();
}

void Gubbo::throwCrumbs()
{
    if (scene)
        GubboEatingRays::burst(scene->getParticleLayer(0), x, y);
}

void Gubbo::onCandyLost()
{
    // rain candies that miss are no loss
    if (m_state == SAD || isCandyRain())
        return;
    gubbo::play(SND_CHARACTER_GUBBO_NOCANDY);
    // These ranges rely on the numbering in State: 22..29 holds the carried states and 30..36 the
    // water ones. A new state has to get a number in the right range to be given the right sad
    // clip.
    if (m_state >= 22 && m_state <= 29)
        playAnimation(CLIP_CARRIED_SAD);
    else if (m_state >= 30 && m_state <= 36)
        playAnimation(CLIP_SWIM_SAD, true);
    else
        playAnimation(CLIP_SAD, true);
    // Set last because the choice of clip above reads the old state. From then on the check at the
    // top ignores further lost candies.
    m_state = SAD;
}

void Gubbo::draw()
{
    hideHatHolders();
    if (m_hasArt) {
        BaseElement::draw();
        return;
    }
    preDraw();
    // the figure's squash and mirror shape the drawn body
    const float sx = std::fabs(m_figure->scaleX);
    // The width is taken without its sign because the mirroring would make it negative; the
    // pupils' offset shows the facing instead.
    const float sy = m_figure->scaleY;
    const float cx = drawX + m_figure->x;
    const float cy = drawY + m_figure->y;
    const float look = m_facingRight ? 4.0f : -4.0f;
    drawFilledEllipse(32, cx, cy, kBodyRadius * sx, kBodyRadius * sy, kGubboSkin);
    // The same ellipse serves both mouths: half its height is 22 px when open and 4 px when
    // closed, times the squash.
    drawFilledEllipse(24, cx, cy - 10.0f * sy, 26.0f * sx, (isMouthOpen() ? 22.0f : 4.0f) * sy, kMouth);
    for (float side : {-22.0f, 22.0f}) {
        drawFilledCircle(12, cx + side * sx, cy - 34.0f * sy, 9.0f, {1.0f, 1.0f, 1.0f, 1.0f});
        drawFilledCircle(8, cx + side * sx + look, cy - 34.0f * sy, 4.0f, {0.1f, 0.1f, 0.1f, 1.0f});
    }
    postDraw();
}
