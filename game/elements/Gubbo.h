#pragma once

#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

/// The title character: a body of design "gubbo" standing in the level. Its
/// mouth opens when a candy comes within 150 px and closes beyond 170 px; a
/// candy whose body begins to touch its own is eaten.
class Gubbo : public SingleBodyObject, public ContactPreSolveDelegate {
public:
    static constexpr float MOUTH_OPEN_DISTANCE = 150.0f;
    static constexpr float MOUTH_CLOSE_DISTANCE = 170.0f;

    /// At a design position in pixels.
    static Gubbo* create(GameScene* scene, float x, float y);

    using SingleBodyObject::initWith;
    Gubbo* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Gubbo"; }
    void dealloc() override;
    ZDictionary* getDesign() override;
    void update(float delta) override;
    /// Inside the world step: the touching candy is marked eaten and the contact dropped.
    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    void draw() override;

    bool isMouthOpen() const { return m_mouthOpen; }
    int32_t getCandiesEaten() const { return m_eaten; }

private:
    bool m_mouthOpen = false;
    int32_t m_eaten = 0;
};
