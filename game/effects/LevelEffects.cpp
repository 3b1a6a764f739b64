#include "game/effects/LevelEffects.h"

#include "game/effects/GameSceneDecorator.h"
#include "game/scene/GameScene.h"
#include "nxkit/ui/ParticlesBaseElement.h"

#include <algorithm>
#include <cmath>

float impactStrength(float normalImpulse)
{
    return std::clamp((std::max(normalImpulse, 0.15f) - 0.05f) / 0.1f, 0.45f, 1.0f);
}

bool createImpactEffect(BaseElement* owner, const b2Vec2& point, const b2Vec2& normal, float normalImpulse)
{
    if (normalImpulse < 0.05f)
        return false;
    const float angle = std::atan2(normal.y, normal.x) * 180.0f / b2_pi;
    int32_t environment = 0;
    for (BaseElement* e = owner; e; e = e->parent) {
        if (auto* scene = dynamic_cast<GameScene*>(e)) {
            environment = scene->getDecorator() ? scene->getDecorator()->getEnvironment() : 0;
            break;
        }
    }
    if (ParticlesBaseElement* particles =
            createImpactParticles(environment, point, angle, impactStrength(normalImpulse)))
        owner->addChild(particles);
    return true;
}

ParticlesBaseElement* createImpactParticles(int32_t, const b2Vec2&, float, float)
{
    return nullptr;
}

BaseElement* createBackgroundEffects(int32_t, bool)
{
    return nullptr;
}

BaseElement* createForegroundEffects(int32_t, GameScene*, bool)
{
    return nullptr;
}
