#include "game/effects/ParticlesStarFx.h"

#include "game/effects/PictureBurst.h"

#include <algorithm>

namespace {

// The burst's emitter: thrown all round, the sparks live about half a second.
const PictureBurst kEmitter = {0.45f, 0.1f, 320.0f, 80.0f, 0.0f, 180.0f, 0.35f, 0.1f, 200.0f};

} // namespace

ParticlesStarFx* ParticlesStarFx::create(BaseElement* part, int32_t bursts)
{
    auto* system = new ParticlesStarFx();
    system->initWithPart(part, bursts);
    system->autorelease();
    return system;
}

ParticlesStarFx* ParticlesStarFx::initWithPart(BaseElement* part, int32_t bursts)
{
    initWithTotalParticlesAndElement(part, BURST * std::max(bursts, 1));
    duration = 0.0f;
    applyPictureBurst(*this, kEmitter);
    return this;
}

void ParticlesStarFx::burst()
{
    startSystem(BURST);
    // one burst only: nothing more is emitted after it
    stopSystem();
}
