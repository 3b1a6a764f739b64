#pragma once

#include "nxbuild_generated/RecordLw.pb.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <deque>

class GameScene;
class TouchableHint;

/// Plays the level's recorded solution inside the running scene: recorded
/// touches drive the scene, rope cuts, stars and fruit are applied directly,
/// snapshots force the bodies, and at each recorded element touch or cutting
/// swipe the scene freezes behind a hint the player must follow.
class HintPlayback {
public:
    enum EndState : int32_t { IDLE = 0, PLAYING = 1, ENDED = 2 };
    /// A repeated tap near the last hint within this many steps shows no new hint.
    static constexpr int32_t TAP_HINT_COOLDOWN = 50;
    static constexpr float TAP_HINT_REPEAT_DISTANCE = 75.0f;
    static constexpr float HINT_RADIUS = 70.0f;

    explicit HintPlayback(GameScene* scene) : m_scene(scene) {}

    /// Element touches and cut segments come before the other events of their step.
    static bool eventLess(const RecordLw::Event& a, const RecordLw::Event& b);
    /// Whether the event names a registered object of the kind it acts on (and,
    /// for a rope cut, a link of that rope): journals are outside input.
    static bool isPlayable(const GameScene* scene, const RecordLw::Event& event);

    /// Copies the recorder's journal and starts at the scene's current frame.
    void start();
    /// Clears the state; the scene does the rest of stopping.
    void stop();
    /// One substep of the scene, after its frame was counted; contains the world step.
    void playSubstep(float step);
    /// The player followed the hint: the scene moves again.
    void resume();
    /// Removes the pending touch, element-touch and cut-segment events.
    void dropTouches();
    /// One step less of the repeated-tap guard.
    void countDownCooldown() { --m_tapHintCooldown; }

    bool isActive() const { return m_active; }
    bool isWaitingForTap() const { return m_waitingForTap; }
    EndState getEndState() const { return m_endState; }
    size_t getPendingEventCount() const { return m_events.size(); }
    size_t getPendingSnapshotCount() const { return m_snapshots.size(); }

private:
    void playEvent(const RecordLw::Event& event, bool atItsFrame);
    void dispatchTouch(int32_t type, float x, float y);
    void showElementTouch(float x, float y);
    void showCutSegment(const RecordLw::Event& event);
    void freezeWith(TouchableHint* hint);
    void applySnapshots();
    void finish();
    bool hasTouchEventsLeft() const;

    GameScene* m_scene = nullptr;
    bool m_active = false;
    bool m_waitingForTap = false;
    EndState m_endState = IDLE;
    std::deque<RecordLw::Event> m_events;
    std::deque<RecordLw::Snapshot> m_snapshots;
    int32_t m_tapHintCooldown = 0;
    b2Vec2 m_lastTapHintPoint{0.0f, 0.0f};
};
