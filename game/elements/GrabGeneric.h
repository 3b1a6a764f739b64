#pragma once

#include "game/elements/SingleBodyObject.h"

class Rope;

/// A fixed hook point with a rope of a given length hanging from it; the
/// scene builds the rope once every element exists and hands it over.
class GrabGeneric : public SingleBodyObject {
public:
    using SingleBodyObject::initWith;
    /// "x", "y" (level units), "length" (doubled to pixels) and "balloons";
    /// the body is the "grab" design's, the attributes are not merged into it.
    virtual GrabGeneric* initWith(GameScene* scene, ZDictionary* attributes);
    const char* className() const override { return "GrabGeneric"; }
    ZDictionary* getDesign() override;
    /// Notices the cut of its rope once.
    void update(float delta) override;

    void setRope(Rope* newRope) { rope = newRope; }
    Rope* getRope() const { return rope; }
    /// pixels
    float getLength() const { return ropeLength; }
    bool isRopeCut() const { return ropeCut; }
    /// Ties its "balloons" in a fan above it, as a generator does; the scene calls it once the level's
    /// objects are in place.
    void createBalloons();
    /// The grab stands inside a static shape, which hides its backing.
    void checkCovered();
    bool isCovered() const { return covered; }

    int32_t balloonCount = 0;
    float ropeLength = 0.0f;
    /// the grab's rope until it is cut; not retained: the scene keeps it
    Rope* rope = nullptr;
    bool ropeCut = false;
    bool covered = false;

protected:
    virtual void onRopeCut() {}
};
