#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/ParticlesBaseElement.h"

/// The sparkle over the result screen's stars: one burst of copies of two pictures.
class ParticlesResultScreenStars : public ParticlesBaseElement {
public:
    static constexpr int32_t BURST = 16;

    /// Autoreleased; the copies alternate between the two quads.
    static ParticlesResultScreenStars* create(ResourceId first, ResourceId second);

    ParticlesResultScreenStars* initWithQuads(ResourceId first, ResourceId second);
    const char* className() const override { return "ParticlesResultScreenStars"; }
    /// Emits the one burst.
    void start();
};
