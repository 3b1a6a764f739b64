#pragma once

#include "nxkit/ui/ParticlesBaseElement.h"

class AnimationsPool;

/// The crumbs the character sends up as it eats a candy: one burst of copies
/// of the candy particles' picture, thrown up and falling back.
class GubboEatingRays : public ParticlesBaseElement {
public:
    static constexpr int32_t MIN_COUNT = 5;
    static constexpr int32_t MAX_COUNT = 8;

    static GubboEatingRays* create(BaseElement* part);
    /// A burst of a random count around the candy particles' picture at (x, y) in the layer,
    /// which lets the system go when its particles are gone; null without the picture.
    static GubboEatingRays* burst(AnimationsPool* layer, float x, float y);

    GubboEatingRays* initWithPart(BaseElement* part);
    const char* className() const override { return "GubboEatingRays"; }
    /// One burst of count particles (limited to MIN_COUNT..MAX_COUNT) from (x, y), pixels of the parent.
    void start(int32_t count, float x, float y);
};
