#pragma once

#include "game/elements/MovableBodyObject.h"

/// A star the candy collects by passing within its reach.
class Star : public MovableBodyObject {
public:
    static constexpr float REACH = 45.0f;

    /// From a level node's attributes copied over the "star" design; a path moves it.
    static Star* create(GameScene* scene, const ZDictionary* attributes, int64_t objectId);

    using MovableBodyObject::initWith;
    Star* initWith(GameScene* scene, ZDictionary* attributes, int64_t objectId) override;
    const char* className() const override { return "Star"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    void draw() override;

    bool isCollected() const { return m_collected; }
    /// It had a path motion when it was made.
    bool isMoving() const { return m_moving; }

private:
    bool m_collected = false;
    bool m_moving = false;
};
