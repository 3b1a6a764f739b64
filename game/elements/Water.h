#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ParticleSystemDelegate.h"

#include <box2d/box2d.h>

#include <initializer_list>
#include <map>
#include <vector>

class DeltaCollision;
class GameScene;
class Image;
class SingleBodyObject;
class ZDictionary;

/// The water and normal physics of one dynamic element.
struct WaterBodyParams {
    bool affected = false;
    float gravityScale = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float waterGravityScale = 0.0f;
    float waterLinearDamping = 0.0f;
    float waterAngularDamping = 0.0f;
};

/// A level's body of water from a surface line (which may rise or sink) down
/// to the bottom of the screen. Below the line every dynamic element with a
/// water design gets its water values, its gravity growing over the first
/// 80 px of depth; above it gets its own back. A fast plunge splashes. Drawn
/// by the scene in two passes around the level's objects.
class Water : public BaseElement, public ParticleSystemDelegate {
public:
    /// The depth over which gravity grows to its full water value, px.
    static constexpr float GRAVITY_DEPTH = 80.0f;
    /// Slower plunges do not splash, m/s.
    static constexpr float SPLASH_SPEED = 1.7f;
    /// A surfaced element keeps its wet mark this long, s.
    static constexpr float WET_LINGER = 0.06f;
    static constexpr int32_t LIGHT_RAYS = 7;

    static Water* create(GameScene* scene, ZDictionary* attributes);

    Water* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Water"; }
    void update(float delta) override;
    /// The scene draws the passes.
    void draw() override {}
    /// Bubbles under the surface; the touch always goes on.
    bool onTouchDown(const NX::Touch& touch) override;
    void particleSystemFinished(ParticlesSystem* system) override;

    /// The back wave (front false), or the tones, front wave, light and bubbles.
    void drawPass(bool front);
    float getSurfaceLevel() const { return m_surfaceLevel; }
    /// The scene removed the object: its records go, so that a later object at the same address starts afresh.
    void forgetObject(const SingleBodyObject* object);
    bool hasRecords(const SingleBodyObject* object) const;
    /// −1 under water, the seconds left after surfacing, or −2 without an entry.
    float getWetTimer(const SingleBodyObject* object) const;
    int32_t getSplashCount() const { return m_splashes; }
    BaseElement* getEffectLayer() const { return m_effectLayer; }
    /// A group of rising bubbles at (x, depth) under the water's top.
    void spawnBubbles(bool ambient, float x, float depth);

private:
    struct LightRay {
        Image* image = nullptr;
        float timeLeft = 0.0f;
        bool glowing = false;
    };

    /// The children of those indices, inside the water's transform, in one draw batch or not.
    void drawGroup(std::initializer_list<int32_t> indices, bool batch);
    void makeLayers();
    void makeBubblePrototypes();
    void updateLightRays(float delta);
    void updateBodies(float delta);
    void splash(const b2Vec2& centrePixels);
    WaterBodyParams& paramsFor(SingleBodyObject* object);
    static float newBubbleTimer();

    GameScene* m_scene = nullptr;
    float m_surfaceLevel = 0.0f;
    float m_flowSpeed = 0.0f;
    bool m_firstUpdate = true;
    ZArray<BaseElement>* m_bubblePrototypes = nullptr;
    float m_bubbleTimer = 0.0f;
    DeltaCollision* m_splashFilter = nullptr;
    BaseElement* m_effectLayer = nullptr;
    BaseElement* m_lightContainer = nullptr;
    std::vector<LightRay> m_lightRays;
    std::vector<BaseElement*> m_finishedHolders;
    std::map<const SingleBodyObject*, float> m_wetTimers;
    std::map<const SingleBodyObject*, WaterBodyParams> m_bodyParams;
    float m_waveSpeed = 0.0f;
    float m_waveScaleMin = 0.0f;
    float m_waveScaleMax = 0.0f;
    float m_waveScaleTime = 0.0f;
    int32_t m_splashes = 0;
};
