#pragma once

#include "game/elements/GrabGeneric.h"

class Image;
class ZString;

/// The hook a level's rope hangs from, tied by default to the candy. Drawn
/// in passes: the backing under the ropes, the hook over them; the knot
/// fades once the rope is cut.
class Grab : public GrabGeneric {
public:
    static constexpr int32_t LOOK_COUNT = 5;
    enum Part : int32_t { PART_BACKING = 0, PART_BOTTOM = 1, PART_KNOT_AND_TOP = 2 };

    static Grab* create(GameScene* scene, ZDictionary* attributes);

    using GrabGeneric::initWith;
    /// Also "target_id" ("candy" when absent), "target_x" and "target_y".
    Grab* initWith(GameScene* scene, ZDictionary* attributes) override;
    void dealloc() override;
    const char* className() const override { return "Grab"; }
    /// The front passes; the scene draws the backing under the ropes.
    void draw() override;
    /// Draws only the part's children; the backing not when covered.
    virtual void drawPart(int32_t part);

    const ZString* getTargetId() const { return targetId; }
    /// The rope's anchor offset on the target, pixels.
    b2Vec2 getTarget() const { return b2Vec2(targetX, targetY); }
    int32_t getLook() const { return look; }
    /// The knot, which fades after the cut.
    BaseElement* getKnot() const;

    ZString* targetId = nullptr;
    float targetX = 0.0f;
    float targetY = 0.0f;
    int32_t look = 0;

protected:
    void onRopeCut() override;
};
