/*
 * Replays a recorded solution inside the running scene and stops at each marked touch until the
 * player makes it. start copies the recorder's events and snapshots into queues, and playSubstep
 * then advances the scene and plays whatever belongs to the current frame. A hint event sets the
 * scene's step to 0 and the waiting flag, which blocks all further progress until resume or stop.
 * When no touch events are left, finish lifts the finger and shows a closing hint.
 */
#include "game/scene/HintPlayback.h"

#include "game/effects/FingerTraceSystem.h"
#include "game/elements/Fruit.h"
#include "game/elements/Rope.h"
#include "game/elements/Star.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/GameScene.h"
#include "game/scene/LwRecorder.h"
#include "game/scene/RecordableObject.h"
#include "game/widgets/FireflyTouchableHint.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <cmath>

namespace {

const float kHintPlaybackPixelsPerMetre = 200.0f;
// a helicopter moves: a touch near where it is now counts too
const float kHelicopterPointReach = 93.0f;
// Measured in pixels from the body's present position, whereas the reach above is measured from
// the recorded point.
const float kHelicopterBodyReach = 60.0f;

// A range test, so it depends on how the event types are numbered. Both dropTouches and the check
// for the end of playback rely on it.
bool isTouchOrTap(int32_t type)
{
    return type >= RecordLw::Event::touchDown && type <= RecordLw::Event::cutSegment;
}

bool isHintEvent(int32_t type)
{
    return type == RecordLw::Event::elementTouch || type == RecordLw::Event::cutSegment;
}

float distance(float ax, float ay, float bx, float by)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// The element whose fixture lies under a point of the scene, pixels.
SingleBodyObject* elementAt(b2World* world, float x, float y)
{
    // The box query reports fixtures whose bounds overlap, so TestPoint makes the real decision.
    // Returning true continues the search; it stops at the first fixture under the point whose
    // body has an owner.
    struct Query : b2QueryCallback {
        b2Vec2 point{0.0f, 0.0f};
        SingleBodyObject* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override
        {
            if (!fixture->TestPoint(point))
                return true;
            found = getBodyOwner(fixture->GetBody());
            return found == nullptr;
        }
    } query;
    if (!world)
        return nullptr;
    query.point = b2Vec2(x / kHintPlaybackPixelsPerMetre, y / kHintPlaybackPixelsPerMetre);
    b2AABB box;
    // The query needs an area, so the point becomes a box reaching 0.001 metres, or 0.2 pixels, to
    // each side.
    box.lowerBound = query.point - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.point + b2Vec2(0.001f, 0.001f);
    world->QueryAABB(&query, box);
    return query.found;
}

FireflyTouchableHint* fireflyWithTest(float x, float y, std::function<bool(float, float)> test)
{
    FireflyTouchableHint* hint = FireflyTouchableHint::alloc();
    // Calls the base initialiser on purpose, then sets a custom test that decides which taps
    // count, and adds the firefly separately.
    hint->TouchableHint::initWith(HintPlayback::HINT_RADIUS, Vector{x, y}, TouchableHint::Tap);
    hint->hitTest = std::move(test);
    hint->createFirefly(0.0f);
    return hint;
}

// The hint of a recorded element touch, judged by what lies under the point now.
TouchableHint* createTapHint(float x, float y, b2World* world)
{
    SingleBodyObject* element = elementAt(world, x, y);
    const int32_t type = element ? element->type : SingleBodyObject::TYPE_NONE;
    if (type == SingleBodyObject::TYPE_HELICOPTER) {
        b2Body* body = element->body;
        // With the recorded point at (300, 400) and the body now at (2.5, 2.0) metres, which is
        // (500, 400) pixels, a tap at (540, 400) counts: it is 240 from the point but only 40 from
        // the body. The lambda keeps the raw body pointer, so the body must live as long as the
        // hint takes taps.
        return fireflyWithTest(x, y, [x, y, body](float tx, float ty) {
            const b2Vec2 at = body ? kHintPlaybackPixelsPerMetre * body->GetPosition() : b2Vec2(x, y);
            return distance(tx, ty, x, y) < kHelicopterPointReach || distance(tx, ty, at.x, at.y) < kHelicopterBodyReach;
        });
    }
    if (type == SingleBodyObject::TYPE_SNAIL) {
        // A tap on any part of this snail counts, even outside the hint's radius.
        return fireflyWithTest(x, y, [x, y, element, world](float tx, float ty) {
            return distance(tx, ty, x, y) < HintPlayback::HINT_RADIUS || elementAt(world, tx, ty) == element;
        });
    }
    FireflyTouchableHint* hint = FireflyTouchableHint::alloc();
    hint->initWith(TouchableHint::Tap, HintPlayback::HINT_RADIUS, Vector{x, y}, 0.0f);
    return hint;
}

void playHintSound()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_SUPERPOWERS_HINT_OFFER_01);
}

} // namespace

// Orders by frame, and within one frame puts hint events first. If frame 40 holds a touchDown and
// an elementTouch, the hint comes first and freezes the scene before the recorded touch takes
// effect.
bool HintPlayback::eventLess(const RecordLw::Event& a, const RecordLw::Event& b)
{
    if (a.frame() != b.frame())
        return a.frame() < b.frame();
    return isHintEvent(a.type()) && !isHintEvent(b.type());
}

// Guards the casts in playEvent: the journal refers to objects by index, so the object must exist
// and have the expected type. Events that name no object pass at once.
bool HintPlayback::isPlayable(const GameScene* scene, const RecordLw::Event& event)
{
    const int32_t type = event.type();
    if (type != RecordLw::Event::ropeCut && type != RecordLw::Event::starCollected &&
        type != RecordLw::Event::fruitCollected)
        return true;
    LwRecorder* recorder = scene ? scene->getRecorder() : nullptr;
    RecordableObject* object = recorder && event.has_objectindex() ? recorder->objectAtIndex(event.objectindex()) : nullptr;
    if (!object)
        return false;
    if (type == RecordLw::Event::starCollected)
        return object->getRecordedType() == SingleBodyObject::TYPE_STAR;
    if (type == RecordLw::Event::fruitCollected)
        return object->getRecordedType() == SingleBodyObject::TYPE_FRUIT;
    if (object->getRecordedType() != RecordableObject::ROPE || !event.has_linkindex())
        return false;
    const int32_t link = event.linkindex();
    // A rope of 6 bodies has links 0 to 4, so the highest valid link is the body count minus 2.
    return link >= 0 && link <= static_cast<Rope*>(object)->getBodyCount() - 2;
}

void HintPlayback::start()
{
    m_active = true;
    m_waitingForTap = false;
    m_endState = PLAYING;
    // With the cooldown at 0, the first hint is shown wherever the previous playback left its last
    // point.
    m_tapHintCooldown = 0;
    LwRecorder* recorder = m_scene->getRecorder();
    std::vector<RecordLw::Event> events = recorder ? recorder->copyEvents() : std::vector<RecordLw::Event>();
    // The sort has to be stable: events that compare equal must keep their recorded order, such as
    // a down before its up.
    std::stable_sort(events.begin(), events.end(), eventLess);
    m_events.assign(events.begin(), events.end());
    std::vector<RecordLw::Snapshot> snapshots = recorder ? recorder->copySnapshots() : std::vector<RecordLw::Snapshot>();
    m_snapshots.assign(snapshots.begin(), snapshots.end());
}

void HintPlayback::stop()
{
    m_active = false;
    m_waitingForTap = false;
    m_events.clear();
    m_snapshots.clear();
}

void HintPlayback::playSubstep(float step)
{
    // Read before the step and used for both event loops, so they agree on the frame even if
    // stepOnce moves the scene on.
    const int32_t frame = m_scene->getFrame();
    // catch-up: what the journal holds for steps already gone
    while (!m_waitingForTap && !m_events.empty() && m_events.front().frame() < frame) {
        const RecordLw::Event event = m_events.front();
        m_events.pop_front();
        playEvent(event, false);
    }
    if (!m_waitingForTap) {
        m_scene->stepOnce(step);
        applySnapshots();
    }
    // These events are played after the physics step. One that raises a hint ends the loop, and
    // the rest stay queued; once the player has tapped, they are played here or by the catch-up
    // loop above.
    while (!m_waitingForTap && !m_events.empty() && m_events.front().frame() == frame) {
        const RecordLw::Event event = m_events.front();
        m_events.pop_front();
        playEvent(event, true);
    }
    // Runs once per start, because finish leaves the PLAYING state. Rope cuts and collections
    // still queued go on playing afterwards.
    if (m_endState == PLAYING && !hasTouchEventsLeft())
        finish();
}

// Late events still move the finger, cut ropes and collect fruit, but they raise no hint, since
// the moment to ask for the tap has passed.
void HintPlayback::playEvent(const RecordLw::Event& event, bool atItsFrame)
{
    const int32_t type = event.type();
    if (!isPlayable(m_scene, event))
        return;
    switch (type) {
    case RecordLw::Event::touchDown:
    case RecordLw::Event::touchMove:
    case RecordLw::Event::touchUp:
        dispatchTouch(type, event.x(), event.y());
        break;
    case RecordLw::Event::ropeCut: {
        // isPlayable has already proved that the recorder, the object and the link are valid.
        auto* rope = static_cast<Rope*>(m_scene->getRecorder()->objectAtIndex(event.objectindex()));
        rope->cutAt(event.linkindex(), event.x(), event.y());
        m_scene->countRopesCut(1);
        break;
    }
    case RecordLw::Event::fruitCollected:
        static_cast<Fruit*>(m_scene->getRecorder()->objectAtIndex(event.objectindex()))->collectFromReplay();
        break;
    case RecordLw::Event::elementTouch:
        if (atItsFrame)
            showElementTouch(event.x(), event.y());
        break;
    case RecordLw::Event::cutSegment:
        if (atItsFrame)
            showCutSegment(event);
        break;
    case RecordLw::Event::starCollected:
        // a star's own collection is not replayed late
        if (atItsFrame)
            static_cast<Star*>(m_scene->getRecorder()->objectAtIndex(event.objectindex()))->collectForReplay();
        break;
    default:
        break;
    }
}

void HintPlayback::dispatchTouch(int32_t type, float x, float y)
{
    NX::Touch touch;
    touch.id = 0;
    touch.x = x;
    touch.y = y;
    // The flag tells the scene that this touch is generated, and it must be cleared again before
    // the player's own touches arrive.
    m_scene->replayingInput = true;
    if (type == RecordLw::Event::touchDown)
        m_scene->onTouchDown(touch);
    else if (type == RecordLw::Event::touchMove)
        m_scene->onTouchMove(touch);
    else
        m_scene->onTouchUp(touch);
    m_scene->replayingInput = false;
}

// The step of 0 stops the scene's time and the flag stops the journal. GameScene::onTapHintResult
// undoes both on success, stopReplay on failure.
void HintPlayback::freezeWith(TouchableHint* hint)
{
    m_scene->setStep(0.0f);
    if (FingerTraceSystem* traces = m_scene->getFingerTraces())
        traces->setDrawing(false);
    m_scene->setTapHint(hint);
    m_waitingForTap = true;
    playHintSound();
}

void HintPlayback::showElementTouch(float x, float y)
{
    // While the cooldown lasts, a touch close to the last hinted point is dropped without
    // freezing; one farther away still gets its hint.
    if (m_tapHintCooldown >= 1 && distance(x, y, m_lastTapHintPoint.x, m_lastTapHintPoint.y) <= TAP_HINT_REPEAT_DISTANCE)
        return;
    freezeWith(createTapHint(x, y, m_scene->getWorld()));
    m_lastTapHintPoint = b2Vec2(x, y);
    m_tapHintCooldown = TAP_HINT_COOLDOWN;
}

void HintPlayback::showCutSegment(const RecordLw::Event& event)
{
    FireflyTouchableHint* hint = FireflyTouchableHint::alloc();
    // The recorded angle gives the swipe its direction. Cuts don't take part in the tap cooldown.
    hint->initWith(TouchableHint::Swipe, HINT_RADIUS, Vector{event.x(), event.y()}, event.angle());
    freezeWith(hint);
}

void HintPlayback::applySnapshots()
{
    LwRecorder* recorder = m_scene->getRecorder();
    // Read again here, after stepOnce, and not taken from playSubstep.
    const int32_t frame = m_scene->getFrame();
    while (!m_snapshots.empty() && m_snapshots.front().frame() == frame) {
        const RecordLw::Snapshot& snapshot = m_snapshots.front();
        for (const RecordLw::ObjectState& state : snapshot.objects()) {
            RecordableObject* object = recorder && state.has_index() ? recorder->objectAtIndex(state.index()) : nullptr;
            if (object)
                object->loadState(state);
        }
        // Popped only after the loop, because snapshot refers to the front element itself.
        m_snapshots.pop_front();
    }
    // snapshots of steps already gone can never apply
    while (!m_snapshots.empty() && m_snapshots.front().frame() < frame)
        m_snapshots.pop_front();
}

void HintPlayback::resume()
{
    m_waitingForTap = false;
}

void HintPlayback::finish()
{
    NX::Touch touch;
    touch.id = 0;
    m_scene->replayingInput = true;
    // Lifts finger 0 in case the journal ended while it was still down.
    m_scene->onTouchUp(touch);
    m_scene->replayingInput = false;
    m_endState = ENDED;
    const b2Vec2 last = m_scene->getLastTouchPoint();
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    const float width = bottomRight.x - topLeft.x;
    const float height = bottomRight.y - topLeft.y;
    // Keeps the closing hint off the edges, with more room at the bottom. On a 640 by 960 screen,
    // a last touch at (620, 900) gives (540, 760) and one at (30, 50) gives (100, 100).
    const float x = std::min(std::max(last.x, 100.0f), width - 100.0f);
    const float y = std::min(std::max(last.y, 100.0f), height - 200.0f);
    FireflyTouchableHint* hint = FireflyTouchableHint::alloc();
    hint->initWith(TouchableHint::Nothing, -1.0f, Vector{x, y}, -1.0f);
    // The playback still counts as active after this; it ends when stop is called.
    m_scene->setTapHint(hint);
}

void HintPlayback::dropTouches()
{
    if (!m_active)
        return;
    // Rope cuts and collections stay queued. With the touches gone, the next playSubstep finds
    // none left and finishes.
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                  [](const RecordLw::Event& event) { return isTouchOrTap(event.type()); }),
                   m_events.end());
}

bool HintPlayback::hasTouchEventsLeft() const
{
    return std::any_of(m_events.begin(), m_events.end(),
                       [](const RecordLw::Event& event) { return isTouchOrTap(event.type()); });
}
