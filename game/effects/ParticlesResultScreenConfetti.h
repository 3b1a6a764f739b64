#pragma once

#include "nxkit/ui/Particles.h"

/// The confetti over a result screen: a steady fall of the confetti pictures across the screen's width while
/// started; stopping lets the pieces in the air land.
class ParticlesResultScreenConfetti : public Particles {
public:
    static constexpr int32_t TOTAL = 60;

    /// Autoreleased, over every quad of the confetti texture.
    static ParticlesResultScreenConfetti* create();

    ParticlesResultScreenConfetti* init() override;
    const char* className() const override { return "ParticlesResultScreenConfetti"; }
    /// Where the pieces start, the middle of the row they fall from.
    void setEmitterPosition(float x, float y);
    void start();
    void stop();
};
