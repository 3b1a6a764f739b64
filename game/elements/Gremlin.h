#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"

class AverageSpeedCalculator;

/// A fluffy body the player multiplies: a tap on it puts a new gremlin on top of it. Gremlins fall, stack and
/// weigh things down; past ten the scene sends the oldest tapped-in one away.
class Gremlin : public SingleBodyObject, public TimelineDelegate {
public:
    /// Half the tap box around the element's position, in the gremlin's own frame (pixels).
    static constexpr float TAP_HALF_WIDTH = 81.0f;
    static constexpr float TAP_HALF_HEIGHT = 57.5f;
    /// Seconds before a gremlin takes another tap.
    static constexpr float COOLDOWN = 0.1f;

    /// From a level node: its body description over the "gremlin" design.
    static Gremlin* create(GameScene* scene, ZDictionary* attributes);
    /// Made by a tap, at a point in metres, turned by an angle in radians.
    static Gremlin* createAt(GameScene* scene, float x, float y, float angle);

    using SingleBodyObject::initWith;
    Gremlin* initWith(GameScene* scene, ZDictionary* attributes);
    Gremlin* initAt(GameScene* scene, float x, float y, float angle);
    void dealloc() override;
    const char* className() const override { return "Gremlin"; }
    ZDictionary* getDesign() override;
    int32_t getSpecialKind() override { return 2; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    /// Whatever clip ended, an idle one follows.
    void timelineFinished(Timeline* timeline) override;

    /// Sent away by the scene: removed after the current step.
    void die();
    bool isAlive() const { return m_alive; }
    /// 0 resting, 1 flying.
    int32_t getState() const { return m_state; }
    /// Clips: two idle variants, appearing, a tap, flying (repeats).
    enum Clip : int32_t { CLIP_IDLE = 0, CLIP_IDLE_2 = 1, CLIP_APPEAR = 2, CLIP_TAPPED = 3, CLIP_FLYING = 4 };
    int32_t getClip() const { return m_clips.getClip(); }

private:
    void setupView();
    void playIdle();
    /// The puff of fur around a gremlin that comes or goes: centre in pixels, angle in radians.
    void puff(const b2Vec2& centre, float angle);

    float m_cooldown = 0.0f;
    int32_t m_state = 0;
    AverageSpeedCalculator* m_speedMeter = nullptr;
    bool m_updatedOnce = false;
    bool m_alive = false;
    GadgetClips m_clips;
};
