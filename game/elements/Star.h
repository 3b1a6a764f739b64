#pragma once

#include "game/elements/SingleBodyObject.h"

/// A star the candy collects by passing within its reach.
class Star : public SingleBodyObject {
public:
    static constexpr float REACH = 45.0f;

    /// At a design position in pixels.
    static Star* create(GameScene* scene, float x, float y);

    using SingleBodyObject::initWith;
    Star* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Star"; }
    ZDictionary* getDesign() override;
    void update(float delta) override;
    void draw() override;

    bool isCollected() const { return m_collected; }

private:
    bool m_collected = false;
};
