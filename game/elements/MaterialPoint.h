#pragma once

#include "game/elements/SingleBodyObject.h"

/// A small invisible point mass of a rope's kind, on its own in the scene: what a balloon that found nothing to
/// hold is tied to and carries away.
class MaterialPoint : public SingleBodyObject {
public:
    /// At (x, y) in scene pixels; without a body when the design has no point.
    static MaterialPoint* create(GameScene* scene, float x, float y);

    const char* className() const override { return "MaterialPoint"; }
    ZDictionary* getDesign() override;
};
