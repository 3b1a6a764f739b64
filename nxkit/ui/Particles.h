#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/ParticlesSystem.h"

class ImageMultiDrawerWithColors;
class Texture2D;

/// Particles drawn as textured quads of one atlas, all in one draw call;
/// each particle shows a random quad of a range.
class Particles : public ParticlesSystem {
public:
    /// Constructed, count 1, not initialised.
    static Particles* alloc();

    void dealloc() override;
    void draw() override;
    void initParticle(Particle& particle) override;
    void updateParticleLocation(Particle& particle, int32_t index) override;
    void particleRemoved(Particle& particle, int32_t index) override;

    using ParticlesSystem::initWithTotalParticles;
    /// One quad for every particle.
    virtual Particles* initWithTotalParticles(ResourceId quad, int32_t total);
    /// The quads firstQuad to lastQuad of firstQuad's texture, which must be loaded.
    virtual Particles* initWithTotalParticlesAndQuad(ResourceId firstQuad, ResourceId lastQuad, int32_t total);
    /// Every quad of the texture.
    virtual Particles* initWithTotalParticlesAndTexture(Texture2D* newTexture, int32_t total);
    virtual Particles* initWithTotalParticlesAndTextureQuads(Texture2D* newTexture, int32_t first, int32_t last,
                                                             int32_t total);

    /// Owned; one slot per pool record.
    ImageMultiDrawerWithColors* drawer = nullptr;
    /// Retained.
    Texture2D* texture = nullptr;
    int32_t firstQuad = 0;
    int32_t lastQuad = 0;
    /// Draws inside a draw batch of its own.
    bool batchDraw = false;
    /// An enclosing batch is open already.
    bool inOuterBatch = false;
};
