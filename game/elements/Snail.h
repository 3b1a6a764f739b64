#pragma once

#include "game/elements/GadgetClips.h"
#include "game/elements/SingleBodyObject.h"

class GeneralPolygon;
class SmoothCyclePath;
class ZString;

/// A small carrier that crawls around the outline of a static level polygon; a tap makes it come out and crawl
/// or stop and hide, and whatever rests on it rides along.
class Snail : public SingleBodyObject, public TimelineDelegate {
public:
    /// A tap counts within this many pixels of the shell, drawn 57 px above the body's centre.
    static constexpr float TOUCH_REACH = 80.0f;
    static constexpr float SHELL_HEIGHT = 57.0f;
    /// Path fractions per second for each unit of "speed".
    static constexpr float SPEED_SCALE = 0.06f;

    /// The node's body description over the "snail" design.
    static Snail* create(GameScene* scene, ZDictionary* attributes);
    /// The outline of a snail crawling the other way: the x values of its first four points negated, each
    /// piece followed by ","; an outline of fewer points mirrors only the pairs it has.
    static ZString* mirroredOutline(const ZString* outline);

    using SingleBodyObject::initWith;
    Snail* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "Snail"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;

    ZString* getAttachTo() const { return m_attachTo; }
    /// Puts the snail on the polygon's outline at its starting position; a polygon that is not static (no
    /// closed path) leaves it where it was made.
    void attachToPolygon(GeneralPolygon* polygon);
    /// Reports the whole metres crawled to the achievement and keeps the rest.
    void flushDistance();

    bool isMoving() const { return m_moving; }
    /// Clips: crawling (repeats), hiding, idle in the shell, its variant, coming out.
    enum Clip : int32_t { CLIP_CRAWL = 0, CLIP_HIDE = 1, CLIP_SHELL = 2, CLIP_SHELL_VARIANT = 3, CLIP_COME_OUT = 4 };
    int32_t getClip() const { return m_clips.getClip(); }
    /// Hiding and coming out lead on; the shell idles a few times, then shows its variant once.
    void timelineFinished(Timeline* timeline) override;
    float getPathPosition() const { return m_pathPosition; }
    float getDistance() const { return m_distance; }
    void setDistance(float metres) { m_distance = metres; }

private:
    void start();
    void stop();

    ZString* m_attachTo = nullptr;
    SmoothCyclePath* m_path = nullptr;
    bool m_moving = false;
    float m_speed = 0.0f;
    float m_pathPosition = 0.0f;
    float m_distance = 0.0f;
    GadgetClips m_clips;
    /// Shell idles left before the variant, shared by every snail; -1 until the next count is drawn.
    static int32_t s_idleCountdown;
};
