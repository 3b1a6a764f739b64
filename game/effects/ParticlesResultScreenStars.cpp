/*
 * Emits a single burst of sixteen picture copies, flung in all directions from one source. Init
 * builds the two prototype images and applies the shared burst settings, and start then launches
 * the burst.
 */
#include "game/effects/ParticlesResultScreenStars.h"

#include "game/effects/PictureBurst.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/ui/Image.h"

namespace {

// thrown all round, falling back as they fade
const PictureBurst kStarsBurst = {0.8f, 0.2f, 260.0f, 90.0f, 90.0f, 180.0f, 0.9f, 0.2f, 240.0f};

} // namespace

ParticlesResultScreenStars* ParticlesResultScreenStars::create(ResourceId first, ResourceId second)
{
    auto* system = new ParticlesResultScreenStars();
    system->initWithQuads(first, second);
    system->autorelease();
    return system;
}

ParticlesResultScreenStars* ParticlesResultScreenStars::initWithQuads(ResourceId first, ResourceId second)
{
    // Holds the prototypes in the order given, first quad and then second, for the particle system
    // to copy.
    ZArray<BaseElement>* pictures = ZArray<BaseElement>::create();
    pictures->addObject(Image::createWithQuad(first));
    pictures->addObject(Image::createWithQuad(second));
    initWithTotalParticlesAndElements(pictures, BURST);
    duration = 0.0f;
    applyPictureBurst(*this, kStarsBurst);
    return this;
}

void ParticlesResultScreenStars::start()
{
    // The count equals the pool size given at init, so one start asks for the entire pool.
    startSystem(BURST);
    // one burst only: nothing more is emitted after it
    stopSystem();
}
