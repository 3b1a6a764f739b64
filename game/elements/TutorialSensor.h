#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

/// An invisible sensor area: when the candy rests inside it for its delay, it
/// asks the level controller for the balloon power-up tutorial. While it
/// counts down the scene swallows the player's touches.
class TutorialSensor : public SingleBodyObject, public ContactPreSolveDelegate, public ContactFinishedDelegate {
public:
    /// Autoreleased; inert (done) unless "tutorial" is "balloons_1candy".
    static TutorialSensor* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    TutorialSensor* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "TutorialSensor"; }
    void update(float delta) override;
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    bool contactFinished(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;

    bool isCountingDown() const { return !m_done && m_timer != -1.0f; }
    /// Any power-up mode turns every sensor off for the rest of the level.
    void disable() { m_done = true; }
    bool isDone() const { return m_done; }
    float getTimer() const { return m_timer; }
    float getDelay() const { return m_delay; }

private:
    bool isCandyContact(SingleBodyObject* first, SingleBodyObject* second) const;

    float m_delay = 0.0f;
    float m_timer = -1.0f;
    bool m_done = false;
};
