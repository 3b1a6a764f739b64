#pragma once

#include "nxkit/ui/ParticlesBaseElement.h"

/// The sparks of a collected star: one burst of BURST copies of the star's
/// spark part flying out in every direction and fading.
class ParticlesStarFx : public ParticlesBaseElement {
public:
    static constexpr int32_t BURST = 7;

    /// The part is the star animation's burst layer; the pool holds bursts of them.
    static ParticlesStarFx* create(BaseElement* part, int32_t bursts);

    ParticlesStarFx* initWithPart(BaseElement* part, int32_t bursts);
    const char* className() const override { return "ParticlesStarFx"; }
    /// Emits one burst at once.
    void burst();
};
