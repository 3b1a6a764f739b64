#pragma once

class ParticlesSystem;

/// Told each frame while a particle system has finished: inactive with no
/// live particle. Not owned: the owner sets it after init and clears it
/// before it goes away.
class ParticleSystemDelegate {
public:
    virtual ~ParticleSystemDelegate() = default;
    virtual void particleSystemFinished(ParticlesSystem* system) = 0;
};
