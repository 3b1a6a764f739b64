/*
 * Gathers the helpers that levels use for impact effects, hook backings and pictures cut from
 * animation files. An impact is filtered by its impulse, matched to the environment of the
 * enclosing scene and passed on to the particle factory. That factory and the background and
 * foreground ones return null for every environment, so callers have to accept null.
 */
#include "game/effects/LevelEffects.h"

#include "game/effects/GameSceneDecorator.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ParticlesBaseElement.h"

#include <algorithm>
#include <cmath>

float impactStrength(float normalImpulse)
{
    // The impulse is raised to 0.15 before scaling: an impulse of 0.06 counts as 0.15 and gives
    // (0.15 - 0.05) / 0.1 = 1.
    return std::clamp((std::max(normalImpulse, 0.15f) - 0.05f) / 0.1f, 0.45f, 1.0f);
}

bool createImpactEffect(BaseElement* owner, const b2Vec2& point, const b2Vec2& normal, float normalImpulse)
{
    if (normalImpulse < 0.05f)
        return false;
    // Converts the normal to degrees: (0, 1) gives 90 and (-1, 0) gives 180.
    const float angle = std::atan2(normal.y, normal.x) * 180.0f / b2_pi;
    int32_t environment = 0;
    // Climbs from the owner itself to the nearest GameScene. Without a scene, or with a scene that
    // has no decorator, the environment stays 0.
    for (BaseElement* e = owner; e; e = e->parent) {
        if (auto* scene = dynamic_cast<GameScene*>(e)) {
            environment = scene->getDecorator() ? scene->getDecorator()->getEnvironment() : 0;
            break;
        }
    }
    if (ParticlesBaseElement* particles =
            createImpactParticles(environment, point, angle, impactStrength(normalImpulse)))
        owner->addChild(particles);
    // True says that the impulse was strong enough, not that a child was added.
    return true;
}

ParticlesBaseElement* createImpactParticles(int32_t, const b2Vec2&, float, float)
{
    return nullptr;
}

Image* createEnvironmentHookImage(int32_t environment, float scale)
{
    // Indexed by environment number; slot 0 repeats the forest so that locations 1 to 7 need no
    // offset.
    static const int64_t kDecor[] = {IMG_FOREST_DECOR,      IMG_FOREST_DECOR,     IMG_CANYON_DECOR,
                                     IMG_JUNKYARD_DECOR,    IMG_CITY_DECOR,       IMG_VENTILATION_DECOR,
                                     IMG_CANDYSHOP_DECOR,   IMG_BAKERY_DECOR};
    // The range check guards the table: -1 or 8 falls back to the forest atlas.
    const int64_t atlas = environment > 0 && environment < 8 ? kDecor[environment] : IMG_FOREST_DECOR;
    // the holders are the atlas's first two quads
    Image* image = Image::createWithQuad(ResourceId(atlas, static_cast<int32_t>(GameRandom::below(2))));
    image->setAnchorAndParentAnchor(BaseElement::CENTER);
    image->setScale(scale, scale);
    return image;
}

FlashAnimation* createShownAnimationParts(int64_t resource, std::initializer_list<int32_t> clips)
{
    FlashAnimation* part = createAnimationParts(resource, clips);
    if (!part)
        return nullptr;
    part->setAnchorAndParentAnchor(BaseElement::CENTER);
    // Shows the direct children only; visibility deeper in the tree is left as it was loaded.
    for (int32_t i = 0; i < part->childrenCount(); ++i) {
        if (BaseElement* layer = part->getChild(i))
            layer->visible = true;
    }
    return part;
}

BaseElement* createParticlePart(int64_t resource, int32_t clip)
{
    return createShownAnimationParts(resource, {clip});
}

BaseElement* createBackgroundEffects(int32_t, bool)
{
    return nullptr;
}

BaseElement* createForegroundEffects(int32_t, GameScene*, bool)
{
    return nullptr;
}
