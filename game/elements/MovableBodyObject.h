#pragma once

#include "game/elements/SingleBodyObject.h"

#include <cstdint>

class Image;
class SmoothPath;
template <class T>
class ZArray;

/// A one-body element that travels a path drawn in the level: back and forth
/// along an open path, easing in and out at the ends, or round and round a
/// closed one. The path may be marked with a dotted line.
class MovableBodyObject : public SingleBodyObject {
public:
    enum Motion : int32_t { STILL = 0, BACK_AND_FORTH = 1, LOOP = 2 };
    enum Ease : int32_t { ACCELERATING = 0, DECELERATING = 1, CRUISING = 2 };

    /// Pixels of path per dot.
    static constexpr float DOT_SPACING = 26.0f;

    /// Size factor of dot j of n; the ends of an open path get smaller dots.
    static float dotFactor(int32_t j, int32_t n, bool closed);

    using SingleBodyObject::initWith;
    /// Reads "path", "cyclePath", "startOnContact", "speed" and "showPath";
    /// the body must exist already. Writes the path's shape keys into attributes.
    virtual MovableBodyObject* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId);
    /// The dots, when the path is shown.
    virtual void drawPath();
    const char* className() const override { return "MovableBodyObject"; }
    void dealloc() override;
    /// The base update, then the body driven along the path.
    void update(float delta) override;

    /// A "startOnContact" element begins its motion.
    void startPendingMotion();
    /// Length of the path in pixels; 0 without one.
    float pathLength() const;

    ZArray<Image>* pathDots = nullptr;
    bool showPath = false;
    SmoothPath* path = nullptr;
    /// parameter on the path, 0 to 1
    float pathPosition = 0.0f;
    /// fraction of the path covered on the current leg
    float progress = 0.0f;
    int32_t direction = 1;
    /// path fractions per second
    float speed = 0.0f;
    float easeTimer = 0.0f;
    /// pixels covered while speeding up from rest, and while slowing to rest
    float accelerationDistance = 0.0f;
    float decelerationDistance = 0.0f;
    int32_t easeState = ACCELERATING;
    int32_t motion = STILL;
    int32_t pendingMotion = STILL;

private:
    void addDot(float t, float factor);
    void makeDots(bool closed);
    /// Speed along the path this frame (fractions per second), advancing the ease.
    float easedSpeed(float delta);
    void advanceOpen(float delta);
    void advanceLoop(float delta);
    void drive(const b2Vec2& pixelsPerSecond);
};
