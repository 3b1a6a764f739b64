#pragma once

#include "nxkit/ui/ParticlesSystem.h"

#include <deque>

/// Particles drawn as child elements copied from prototypes: element i is
/// driven by particle record i. Copies are made at init into a spare pool
/// that new particles draw from before any further copy is made.
class ParticlesBaseElement : public ParticlesSystem {
public:
    /// Constructed, count 1, not initialised.
    static ParticlesBaseElement* alloc();

    void dealloc() override;
    const char* className() const override { return "ParticlesBaseElement"; }
    /// Inside a draw batch of its own when batchDraw is set.
    void draw() override;
    /// The children array gets room for one element per particle.
    ParticlesBaseElement* initWithTotalParticles(int32_t total) override;
    void initParticle(Particle& particle) override;
    void updateParticleLocation(Particle& particle, int32_t index) override;
    /// Child index leaves; the children behind it move down one place.
    void particleRemoved(Particle& particle, int32_t index) override;

    virtual ParticlesBaseElement* initWithTotalParticlesAndElement(BaseElement* prototype, int32_t total);
    virtual ParticlesBaseElement* initWithTotalParticlesAndElements(ZArray<BaseElement>* newPrototypes,
                                                                    int32_t total);

    int32_t prototypeCount = 0;
    /// Owned copies.
    ZArray<BaseElement>* prototypes = nullptr;
    /// Spare particle elements, each retained.
    std::deque<BaseElement*> pool;
    bool batchDraw = false;

private:
    /// An autoreleased copy of a random prototype, parented to this element.
    BaseElement* copyRandomPrototype();
    /// From the spare pool when it has one, else a fresh copy; autoreleased.
    BaseElement* takeElement();
    /// Keeps copies of the prototypes and fills the spare pool.
    ParticlesBaseElement* initWithPrototypes(BaseElement* const* items, int32_t count, int32_t total);
};
