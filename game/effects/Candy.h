#pragma once

#include "game/elements/SingleBodyObject.h"

/// The candy the title character wants: a body of design "candy".
class Candy : public SingleBodyObject {
public:
    /// At a design position in pixels.
    static Candy* create(GameScene* scene, float x, float y);

    Candy* initWith(GameScene* scene, float x, float y);
    const char* className() const override { return "Candy"; }
    ZDictionary* getDesign() override;
    bool usesRopeDamping() override { return true; }

    /// Set by the loader for the level's own candy.
    bool isLevelCandy = false;
};
