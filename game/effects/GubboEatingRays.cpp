/*
 * Throws a small burst of copies of one picture element and leaves the finished system in a layer.
 * The static burst function finds the picture, builds the system, attaches it to the layer and
 * starts it with a random count.
 */
#include "game/effects/GubboEatingRays.h"

#include "game/effects/LevelEffects.h"
#include "game/effects/PictureBurst.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/AnimationsPool.h"

#include <algorithm>

namespace {

// Thrown up in a fan, falling back within half a second.
const PictureBurst kEmitter = {0.5f, 0.1f, 260.0f, 70.0f, -90.0f, 60.0f, 1.0f, 0.4f, 500.0f};

} // namespace

GubboEatingRays* GubboEatingRays::create(BaseElement* part)
{
    auto* rays = new GubboEatingRays();
    rays->initWithPart(part);
    rays->autorelease();
    return rays;
}

GubboEatingRays* GubboEatingRays::initWithPart(BaseElement* part)
{
    initWithTotalParticlesAndElement(part, MAX_COUNT);
    applyPictureBurst(*this, kEmitter);
    return this;
}

void GubboEatingRays::start(int32_t count, float x, float y)
{
    sourcePosition = Vector{x, y};
    // The upper limit is also the pool size reserved at init, so a count of 12 becomes 8; a count
    // of 0 becomes 5.
    startSystem(std::clamp(count, MIN_COUNT, MAX_COUNT));
    // Ends emission at once, so the particles just started are the whole burst.
    stopSystem();
}

GubboEatingRays* GubboEatingRays::burst(AnimationsPool* layer, float x, float y)
{
    BaseElement* part = layer ? createParticlePart(FL_CANDY_PARTICLES, 0) : nullptr;
    if (!part)
        return nullptr;
    GubboEatingRays* rays = create(part);
    rays->delegate = layer;
    layer->addChild(rays);
    // The spread is 8 - 5 + 1 = 4, so the random part is 0 to 3 and the count 5 to 8, both ends
    // included.
    const int32_t spread = MAX_COUNT - MIN_COUNT + 1;
    rays->start(MIN_COUNT + static_cast<int32_t>(GameRandom::below(spread)), x, y);
    return rays;
}
