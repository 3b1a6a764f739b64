#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <box2d/box2d.h>

class Bomb;
class GameScene;

/// The balloon and bomb power-ups: the hints that show where a tap helps, the
/// search that turns a tap into a body and a tie point, and the free-spot probe
/// a bomb needs. Positions of elements are design pixels, world points metres.
namespace BalloonPower {

/// Candies, the character, bookas, fireballs and moving polygons can hold a balloon.
bool isBalloonTarget(const b2Body* body);
/// Candies, the character, throwers, helicopters, bookas, gremlins and frogs keep bombs off.
bool isBombBlocker(const b2Body* body);

/// A hint the scene keeps in its power-up hint list.
class AbstractHint : public BaseElement {
public:
    const char* className() const override { return "AbstractHint"; }
    /// Whether the hint points at the element.
    virtual bool isHintFor(BaseElement* element) { (void)element; return false; }
};

/// The pulsing mark on an object a balloon can be tied to; it follows the object.
class Hint : public AbstractHint, public TimelineDelegate {
public:
    static Hint* create(GameScene* scene, BaseElement* target, bool looping);

    const char* className() const override { return "Hint"; }
    void dealloc() override;
    void update(float delta) override;
    bool isHintFor(BaseElement* element) override { return element && element == m_target; }
    /// A hint that plays once dismisses itself at the end of its clip.
    void timelineFinished(Timeline* timeline) override;

    Hint* initWithTarget(GameScene* scene, BaseElement* target, bool looping);
    Hint* initWith(GameScene* scene, bool looping, float x, float y);
    /// The scene takes the hint away after the current step.
    void dismiss();

    /// The balloon hint's clip of the tutorial animation.
    static constexpr int32_t CLIP = 2;

private:
    GameScene* m_scene = nullptr;
    BaseElement* m_target = nullptr;
};

/// The bomb marker on a free spot: it starts pulsing two seconds after it appears.
class BombHint : public AbstractHint {
public:
    static BombHint* create(const Vector& position);

    const char* className() const override { return "BombHint"; }
    void update(float delta) override;
    BaseElement* getMarker() const { return m_marker; }

    /// The marker's clip of the tutorial animation, and its delay in seconds.
    static constexpr int32_t CLIP = 0;
    static constexpr float DELAY = 2.0f;

private:
    BaseElement* m_marker = nullptr;
    float m_delay = DELAY;
};

/// A body and the point (metres) where a balloon is tied to it; body null for none.
struct AttachPoint {
    b2Body* body = nullptr;
    b2Vec2 point{0.0f, 0.0f};
};

/// The target under a tap at (x, y) metres, or the one whose outline a ray from the
/// tap reaches first within radius pixels (the squared distance in m² is held against
/// the radius in metres, as the game always did).
AttachPoint findAttachPoint(b2World* world, float x, float y, float radius);
/// No bomb blocker under five samples 0.1 m around (x, y) metres.
bool isSpotFree(b2World* world, float x, float y);
/// A new autoreleased bomb at (x, y) metres, or null when the spot is taken.
Bomb* placeBomb(GameScene* scene, float x, float y);

} // namespace BalloonPower
