#pragma once

#include "game/elements/GadgetClips.h"
#include "nxkit/ui/BaseElement.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>

class GameScene;
class ZDictionary;

/// The bodies on a pump's rays, first hit first: at most nine, never a rope link.
class PumpRayCastCallback : public b2RayCastCallback {
public:
    static constexpr int32_t CAPACITY = 9;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    int32_t count = 0;
    b2Body* bodies[CAPACITY] = {};
};

/// A bellows fixed in the level without a body: a tap near it blows along its nozzle and pushes every
/// dynamic body its five rays find inside the cone, the nearer the harder.
class Pump : public BaseElement {
public:
    static constexpr float TOUCH_REACH = 90.0f;
    /// With the design's "debug", a red dot of this size marks the pump and each ray's end.
    static constexpr float DEBUG_DOT_SIZE = 6.0f;

    static Pump* create(GameScene* scene, ZDictionary* attributes, int64_t objectId);

    Pump* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId);
    const char* className() const override { return "Pump"; }
    bool onTouchDown(const NX::Touch& touch) override;

    float getPower() const { return m_power; }
    float getConeHeight() const { return m_coneHeight; }
    float getConeWidth() const { return m_coneWidth; }
    int32_t getPuffs() const { return m_puffs; }
    int64_t getObjectId() const { return m_objectId; }
    /// Clips: at rest, a puff (then rest again).
    enum Clip : int32_t { CLIP_REST = 0, CLIP_PUFF = 1 };
    int32_t getClip() const { return m_clips.getClip(); }
    /// The nozzle direction (the pump's up turned by its angle).
    b2Vec2 getNozzle() const;

    /// Whole seconds of the wall clock; tests put their own clock here.
    static std::function<int64_t()> clock;
    /// The last pump tapped in this process and when, for the two-pumps event.
    static int64_t lastPumpId;
    static int64_t lastPumpTime;

private:
    void markRay(float sideways, float along);

    GameScene* m_scene = nullptr;
    b2World* m_world = nullptr;
    PumpRayCastCallback m_rays;
    float m_power = 0.0f;
    float m_coneHeight = 0.0f;
    float m_coneWidth = 0.0f;
    bool m_debug = false;
    int64_t m_objectId = 0;
    int32_t m_puffs = 0;
    GadgetClips m_clips;
};
