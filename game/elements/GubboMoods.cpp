// The title character's animations: playing clips with and without the landing
// squash, its own squash and hop-up timelines, what follows the end of each
// clip, and the small moods (greeting, joy, idle variations, tickles, glances).
#include "game/elements/Gubbo.h"

#include "game/elements/GubboSupport.h"
#include "game/scene/AverageSpeedCalculator.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/Track.h"

#include <algorithm>
#include <cmath>

using gubbo::kDesignWidth;
using gubbo::kRadiansToDegrees;

namespace {

/// One keyframe of a procedural timeline: seconds after the previous one, scale and position.
struct Pose {
    float time = 0.0f;
    float sx = 0.0f, sy = 0.0f;
    float px = 0.0f, py = 0.0f;
    uint8_t transition = 0;
};


constexpr uint8_t kLinear = KeyFrame::FRAME_TRANSITION_LINEAR;
constexpr uint8_t kHold = KeyFrame::FRAME_TRANSITION_HOLD;

struct ProceduralTimeline {
    // Poses in use; the rest of the array keeps its zeros and never becomes a keyframe.
    int32_t count = 0;
    Pose poses[3];
    /// the teleport's shrink and growth leave the figure where it is
    bool scaleOnly = false;
};

/// By Gubbo::Procedural.
const ProceduralTimeline kProcedural[Gubbo::PROCEDURAL_COUNT] = {
    {3, {{0.0f, 1, 1, 0, 0, kLinear}, {0.03f, 1.4f, 0.7f, 0, 14, kLinear}, {0.03f, 1, 1, 0, 0, kLinear}}},
    {3, {{0.0f, 1, 1, 0, 0, kLinear}, {0.03f, 0.6f, 1.6f, 14, 0, kLinear}, {0.03f, 1, 1, 0, 0, kLinear}}},
    {3, {{0.0f, 1, 1, 0, 0, kLinear}, {0.1f, 0.85f, 1.3f, -10, 0, kLinear}, {0.05f, 1, 1, 0, 0, kLinear}}},
    {3, {{0.0f, 1, 1, 0, 0, kLinear}, {0.1f, 0.85f, 1.3f, 10, 0, kLinear}, {0.05f, 1, 1, 0, 0, kLinear}}},
    {2, {{0.0f, 1, 1, 0, 0, kHold}, {0.125f, 1.1f, 0.8f, 0, 6, kLinear}}},
    {2, {{0.0f, 1.1f, 0.8f, 0, 6, kHold}, {0.125f, 1, 1, 0, 0, kLinear}}},
    {3, {{0.0f, 1, 1, 0, 0, kLinear}, {0.1f, 1.3f, 1.3f, 0, 0, kLinear}, {0.15f, 0.1f, 0.1f, 0, 0, kLinear}}, true},
    {3, {{0.0f, 0.1f, 0.1f, 0, 0, kLinear}, {0.2f, 1.15f, 1.15f, 0, 0, kLinear}, {0.2f, 1, 1, 0, 0, kLinear}}, true},
};

// Gives a live reference, so writing to it changes how the timeline plays from then on. The
// timeline must already be added and must own the track: a scaleOnly one never received position
// keys.
KeyFrame& keyFrame(BaseElement* figure, int32_t index, uint8_t track, int32_t key)
{
    return figure->getTimeline(index)->getTrack(track)->keyFrames[static_cast<size_t>(key)];
}

} // namespace

// Directions 0 and 1 squeeze the width, 2 and 3 the height, while the other axis grows by the same
// share. Direction 3 with impulse 0.2 gives k = 0.15 and p = 12: scale 1.15 by 0.85, moved 12
// down. Another direction returns the default Squash untouched. From an impulse of 4/3 on, the
// shrinking axis would reach zero and then flip; onImpactWithPolygon passes at most 0.7.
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

// Takes degrees clockwise from straight up, already wrapped to one turn. The four sectors are 60
// degrees wide with 30 degree gaps between them, so 90 looks right while 45 matches nothing and
// gives -1. The borders themselves belong to the gaps.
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

void Gubbo::addProceduralTimelines()
{
    // after every clip slot, so that an element file missing a clip cannot lend its slot
    const int32_t first = std::max(static_cast<int32_t>(CLIP_COUNT), m_figure->timelinesCount());
    for (int32_t which = 0; which < PROCEDURAL_COUNT; ++which) {
        const ProceduralTimeline& definition = kProcedural[which];
        Timeline* timeline = Timeline::createWithMaxKeyFrames(definition.count);
        for (int32_t k = 0; k < definition.count; ++k) {
            const Pose& pose = definition.poses[k];
            timeline->addKeyFrame(KeyFrame::makeScale(pose.sx, pose.sy, pose.transition, pose.time));
            if (!definition.scaleOnly)
                timeline->addKeyFrame(KeyFrame::makePosition(pose.px, pose.py, pose.transition, pose.time));
        }
        // Without the delegate the end of a squash would not reach timelineFinished, and the clip
        // waiting behind it would not start.
        timeline->delegate = this;
        // The base index is taken once before the loop, since adding timelines can raise
        // timelinesCount; the slots therefore stay consecutive in the order of the enum.
        m_procedural[which] = first + which;
        m_figure->addTimelineWithIndex(timeline, m_procedural[which]);
    }
}

bool Gubbo::isPlaying(int32_t index) const
{
    return index >= 0 && index < m_figure->timelinesCount() && m_figure->isTimelinePlaying(index);
}

// Clears the offset and stretch that a timeline cut off halfway leaves behind. Clips need not set
// position or scale themselves, so the leftover would otherwise stay visible under the next one.
void Gubbo::resetFigure()
{
    m_figure->setPosition(0.0f, 0.0f);
    // the mirror stays, so that no frame shows the figure the wrong way round
    m_figure->setScale(m_facingRight ? -1.0f : 1.0f, 1.0f);
}

void Gubbo::stopFigure()
{
    m_figure->stopActiveTimelines();
}

// Stops nothing itself, which lets callers start a clip and then the release over it. An index
// with no timeline behind it plays nothing.
void Gubbo::start(int32_t index)
{
    if (index >= 0 && index < m_figure->timelinesCount() && m_figure->getTimeline(index))
        m_figure->playTimeline(index);
    // Procedural indices begin at CLIP_COUNT or later, so a squash or hop does not replace the
    // remembered clip. A clip is remembered even if the figure has no timeline for it.
    if (index >= 0 && index < CLIP_COUNT)
        m_clip = index;
}

// Plays a clip at once, or behind a squash: then only the squash starts here, and timelineFinished
// starts the clip together with the release when the squash ends. Both ways cut off whatever the
// figure was playing.
void Gubbo::playAnimation(int32_t clip, bool withSquash, float amount)
{
    resetFigure();
    stopFigure();
    if (withSquash) {
        setSquashAmount(amount);
        start(landSquashTimeline());
        // The squash index does not count as a clip in start(), so the clip to come is recorded
        // here, before it really plays.
        m_clip = clip;
        m_pendingAnimation = clip;
        return;
    }
    start(clip);
    m_clip = clip;
    // Drops a clip still waiting from an earlier squash; -1 means that none waits.
    m_pendingAnimation = -1;
}

// Leaves m_clip as it was. Clearing the pending clip matters because the squash that was to start
// it has just been stopped.
void Gubbo::playProcedural(Procedural which)
{
    resetFigure();
    stopFigure();
    start(m_procedural[which]);
    m_pendingAnimation = -1;
}

// The last key of the squash and the first key of the release get the same scale, or the figure
// would jump at the handover. An amount of 0.2 writes 1.2 by 0.8 into both. The values stay in the
// keyframes, so a release started later without a squash uses the last amount set.
void Gubbo::setSquashAmount(float amount)
{
    for (const auto& [index, key] : {std::pair{landSquashTimeline(), 1}, std::pair{landReleaseTimeline(), 0}}) {
        KeyFrame& scale = keyFrame(m_figure, index, KeyFrame::TRACK_SCALE, key);
        scale.value.f[0] = 1.0f + amount;
        scale.value.f[1] = 1.0f - amount;
    }
}

// Rewrites only the middle keyframe; the first and last stay at rest, so the figure swells and
// returns by itself. This has to happen before the timeline is played. An unknown direction leaves
// both m_squash and the keyframes unchanged.
void Gubbo::setImpactSquash(int32_t direction, float impulse)
{
    const Squash squash = impactSquash(direction, impulse);
    if (squash.direction < 0)
        return;
    m_squash = squash;
    const int32_t index = direction >= 2 ? impactVerticalTimeline() : impactHorizontalTimeline();
    KeyFrame& scale = keyFrame(m_figure, index, KeyFrame::TRACK_SCALE, 1);
    scale.value.f[0] = squash.scaleX;
    scale.value.f[1] = squash.scaleY;
    KeyFrame& position = keyFrame(m_figure, index, KeyFrame::TRACK_POSITION, 1);
    position.value.f[0] = squash.offsetX;
    position.value.f[1] = squash.offsetY;
}

// Routes the end of a timeline by its index. Procedural timelines are tested by their stored
// slots, indices below CLIP_COUNT go to the clip rules, and what remains belongs to the teleport.
void Gubbo::timelineFinished(Timeline* timeline)
{
    if (!timeline || timeline->element != m_figure)
        return;
    const int32_t index = m_figure->getTimelineIndex(timeline);
    if (index == landSquashTimeline()) {
        // A squash with nothing waiting behind it has no release either.
        if (m_pendingAnimation == -1)
            return;
        // The clip and the release run together: the figure springs back to rest while the new
        // clip is already moving.
        start(m_pendingAnimation);
        start(landReleaseTimeline());
        m_pendingAnimation = -1;
    } else if (index == impactVerticalTimeline() || index == impactHorizontalTimeline()) {
        onImpactFinished();
    } else if (index == hopUpLeftTimeline() || index == hopUpRightTimeline()) {
        onHopUpFinished(index == hopUpLeftTimeline());
    } else if (index >= 0 && index < CLIP_COUNT) {
        onClipFinished(index);
    } else {
        teleportTimelineFinished(index);
    }
}

// Leaves the bumped state set when the impact began. Rolling needs both spin and travel: an
// angular speed of 3 with a linear speed of 0.2 still ends in idle, as does a missing speed
// calculator.
void Gubbo::onImpactFinished()
{
    m_squash = Squash();
    // an impact ends in a roll when the figure spins along, else at rest
    if (m_speeds && std::fabs(m_speeds->getAngular5()) > 1.0f && m_speeds->getLinear5().Length() > 0.5f) {
        playAnimation(CLIP_ROLL);
        m_state = ROLLING;
        gubbo::playOneOf({SND_CHARACTER_GUBBO_ROLLS_01, SND_CHARACTER_GUBBO_ROLLS_02, SND_CHARACTER_GUBBO_ROLLS_03});
    } else {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    }
}

void Gubbo::onHopUpFinished(bool left)
{
    // A character lying with the candy in its mouth keeps its clip and only gets the push below.
    if (m_state == LYING)
        playAnimation(CLIP_HOPPED_UP);
    if (!body || body->GetType() != b2_dynamicBody)
        return;
    const float t = tilt();
    // The further the figure has tipped over, the more spin it needs to come upright: on the left,
    // a tilt of -90 gets 0.008 and -120 gets 0.014. The right side mirrors the signs.
    const float spin = left ? (t <= -111.0f ? 0.014f : 0.008f) : (t >= 111.0f ? -0.014f : -0.008f);
    applyImpulse(b2Vec2(0.0f, -0.19f), spin);
}

// Within 50 units of the middle the facing is kept, so small movements there do not flip the
// figure.
void Gubbo::lookTowardsTheMiddle()
{
    if (x < kDesignWidth / 2.0f - 50.0f)
        m_facingRight = true;
    else if (x > kDesignWidth / 2.0f + 50.0f)
        m_facingRight = false;
}

// The state machine's step at the end of a clip. The branches are tried in order and the first
// match wins, so rules bound to a certain clip come before those that look at the state alone,
// such as THROWN.
void Gubbo::onClipFinished(int32_t clip)
{
    // The state on entry. The hopped-up branch sets IDLE and only afterwards asks whether it came
    // from LYING, so it cannot read m_state for that.
    const int32_t s = m_state;
    const bool chewed = clip == CLIP_CHEW || clip == CLIP_EATEN_FLYING || clip == CLIP_CARRIED_EATEN ||
                        clip == CLIP_SWIM_CHEW;
    if (chewed) {
        // in candy rain the character goes on eating
        if (isCandyRain())
            playAnimation(CLIP_IDLE);
        else
            reportWin();
    } else if (clip == CLIP_SCARED) {
        // The second half of a scare: the push is given only now, away from the point that
        // onBooScare stored.
        bookaJump();
    } else if (clip == CLIP_BOOKA_JUMP) {
        playAnimation(s == THROWN ? CLIP_THROWN : CLIP_FLY);
    } else if (clip == CLIP_MOUTH_CLOSES && s != EATEN && s != EATEN_LYING) {
        // the candy went away: a look back towards the middle of the screen
        lookTowardsTheMiddle();
        stopFigure();
        start(CLIP_AFTER_MOUTH_CLOSED);
        start(landReleaseTimeline());
        m_pendingAnimation = CLIP_IDLE;
        m_state = DISAPPOINTED;
    } else if (clip == CLIP_AFTER_MOUTH_CLOSED) {
        m_state = IDLE;
    } else if (clip == CLIP_CARRIED_MOUTH_CLOSES) {
        // The same closing clip serves a catch and a miss; only the state, set before the clip
        // ended, tells them apart.
        if (s == EATEN_CARRIED) {
            playAnimation(CLIP_CARRIED_EATEN);
        } else {
            playAnimation(CLIP_CARRIED_DISAPPOINTED);
            m_state = CARRIED_CANDY_AWAY;
        }
    } else if (clip == CLIP_SWIM_MOUTH_CLOSES) {
        stopFigure();
        if (s == EATEN_SWIMMING) {
            start(CLIP_SWIM_CHEW);
        } else {
            start(CLIP_SWIM);
            m_state = SWIMMING;
        }
        start(landReleaseTimeline());
    } else if (clip == CLIP_AIR_MOUTH_CLOSES) {
        stopFigure();
        if (s == EATEN_AIRBORNE) {
            start(CLIP_EATEN_FLYING);
        } else {
            start(CLIP_FLY);
            m_state = AIRBORNE;
            m_grounded = false;
        }
        start(landReleaseTimeline());
    } else if (clip == CLIP_CARRIED || clip == CLIP_CARRIED_DISAPPOINTED || clip == CLIP_CARRIED_JOY) {
        playAnimation(CLIP_CARRIED_IDLE);
        m_state = CARRIED;
    } else if ((s == LYING || s == EATEN_LYING) && clip == CLIP_HOPPED_UP) {
        m_state = IDLE;
        if (s == LYING) {
            stopFigure();
            start(CLIP_IDLE);
            start(landReleaseTimeline());
        } else {
            playAnimation(CLIP_IDLE);
        }
    } else if (clip == CLIP_JOY_1 || clip == CLIP_JOY_2) {
        stopFigure();
        start(CLIP_IDLE);
        start(landReleaseTimeline());
        m_state = IDLE;
    } else if (clip == CLIP_JOY_3) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
    } else if (s == TURNING_RIGHT && clip == CLIP_TURN) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
        m_facingRight = true;
    } else if (s == TURNING_LEFT && clip == CLIP_TURN) {
        playAnimation(CLIP_IDLE);
        m_state = IDLE;
        m_facingRight = false;
    } else if (s == IDLE && clip == CLIP_GREETING) {
        playAnimation(CLIP_IDLE);
    } else if (s == IDLE && (clip == CLIP_IDLE_FINGER_TO_MOUTH || clip == CLIP_IDLE_SLAP)) {
        stopFigure();
        start(CLIP_IDLE);
        start(landReleaseTimeline());
        // A fresh delay keeps the next idle variation from following at once.
        m_idleTimer = gubbo::idleDelay();
    } else if (s == ROLLING_DOWNHILL) {
        m_state = IDLE;
    } else if (s == DIVING && clip == CLIP_DIVE) {
        m_state = SWIMMING;
        playAnimation(CLIP_SWIM);
    } else if (s == THROWN) {
        playAnimation(CLIP_IDLE);
    } else if (clip == CLIP_HIT_ON_HEAD) {
        m_state = IDLE;
    } else if (s == SAD && (clip == CLIP_SAD || clip == CLIP_SWIM_SAD || clip == CLIP_CARRIED_SAD)) {
        // The loss is held back until the sad clip has been seen, whether on land, in water or
        // under the helicopter.
        reportLoss();
    } else if (s == IDLE && clip >= CLIP_GLANCE_UP && clip <= CLIP_GLANCE_LEFT) {
        playAnimation(CLIP_IDLE);
    }
}

// The timeline belongs to this element and not to m_figure, so stopFigure() does not cancel a
// waiting call. The callback is captured by value and may therefore be a temporary of the caller.
void Gubbo::callAfter(float delay, const std::function<void()>& callback)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(2);
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, nullptr, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeCallbacks(nullptr, [callback](float) { callback(); }, 1.0f,
                                                  KeyFrame::FRAME_TRANSITION_LINEAR, delay));
    playTimeline(addTimeline(timeline));
}

void Gubbo::playSoundWithDelay(int64_t sound, float delay)
{
    callAfter(delay, [sound]() { gubbo::play(sound); });
}

void Gubbo::sayHelloIfCan()
{
    callAfter(0.5f, [this]() {
        // Tested when the half second is over, not when the greeting was asked for, as the
        // character may have been moved or scared meanwhile. The voice follows another 0.25 s
        // later, 0.75 s after the request.
        if (m_state != IDLE)
            return;
        playSoundWithDelay(SND_CHARACTER_GUBBO_GREETING_GAMER, 0.25f);
        playAnimation(CLIP_GREETING);
    });
}

void Gubbo::onStarCollected(bool clover)
{
    // Stars count in any state, even when no joy is shown. If the first one comes during a flight
    // and the second at rest, the second plays CLIP_JOY_2. Clovers are not counted and always get
    // the first joy.
    if (!clover)
        ++m_starsCollected;
    if (m_state == CARRIED) {
        gubbo::playOneOf({SND_CHARACTER_GUBBO_EXCITE_01, SND_CHARACTER_GUBBO_EXCITE_02, SND_CHARACTER_GUBBO_EXCITE_03});
        m_state = CARRIED_PLEASED;
        playAnimation(CLIP_CARRIED_JOY);
        return;
    }
    if (m_state != IDLE)
        return;
    m_state = PLEASED;
    if (clover || m_starsCollected == 1) {
        playAnimation(CLIP_JOY_1, true);
        gubbo::play(SND_CHARACTER_GUBBO_EXCITE_01);
    } else if (m_starsCollected == 2) {
        playAnimation(CLIP_JOY_2, true);
        gubbo::play(SND_CHARACTER_GUBBO_EXCITE_02);
    } else {
        playAnimation(CLIP_JOY_3);
        gubbo::play(SND_CHARACTER_GUBBO_EXCITE_03);
    }
}

// Variation 1 is the slap, played without a squash; any other value gives the finger to the mouth.
void Gubbo::playIdleVariation(int32_t variation)
{
    const bool slap = variation == 1;
    playAnimation(slap ? CLIP_IDLE_SLAP : CLIP_IDLE_FINGER_TO_MOUTH, !slap);
    gubbo::play(slap ? SND_CHARACTER_GUBBO_IDLE_SLAP : SND_CHARACTER_GUBBO_IDLE_FINGER_TO_MOUTH);
}

bool Gubbo::onTouchDown(const NX::Touch& touch)
{
    // a tap in the balloon mode ties a balloon, it does not tickle
    const bool placesBalloon = scene && scene->isPowerUpMode(GameScene::POWER_UP_BALLOONS);
    if (m_state == IDLE && !placesBalloon && b2Distance(b2Vec2(touch.x, touch.y), b2Vec2(x, y)) < 50.0f)
        playIdleVariation(static_cast<int32_t>(GameRandom::below(2)));
    return false;
}

bool Gubbo::onTouchUp(const NX::Touch& touch)
{
    // The factor is 2 to the power of -32 and brings a 32-bit draw into the range 0 to 1. The
    // number is drawn before lookAt tests anything, so each release of a touch consumes one.
    lookAt(b2Vec2(touch.x, touch.y), static_cast<float>(GameRandom::next()) * 2.3283064e-10f);
    return false;
}

// Turns the eyes towards a point, in about four of ten draws and only out of the plain idle clip.
// Returns the clip started, or -1.
int32_t Gubbo::lookAt(const b2Vec2& point, float draw)
{
    if (m_state != IDLE || !isPlaying(CLIP_IDLE) || draw > 0.4f)
        return -1;
    // Adding 90 moves zero from the right to the top, and subtracting the rotation measures the
    // angle from the figure's own axis. With no rotation, a point straight to the right gives 0 +
    // 90 = 90, a glance to the right.
    float angle = gubbo::wrapDegrees(std::atan2(point.y - y, point.x - x) * kRadiansToDegrees - rotation + 90.0f);
    // A mirrored figure needs the opposite clip: 90 becomes 270, and the left glance then appears
    // to the right on screen.
    if (m_facingRight)
        angle = 360.0f - angle;
    const int32_t clip = glanceClip(angle);
    if (clip >= 0)
        playAnimation(clip);
    // The delay starts anew even when the angle fell into a gap and no glance was played.
    m_idleTimer = gubbo::idleDelay();
    return clip;
}
