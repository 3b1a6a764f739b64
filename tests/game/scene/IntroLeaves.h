#pragma once

#include "game/effects/ForestLeafsIntroParticles.h"
#include "game/scene/GameScene.h"
#include "nxkit/ui/AnimationsPool.h"

/// The first level's leaves in the scene's particle layer 1; null when there are none.
inline ForestLeafsIntroParticles* introLeavesOf(const GameScene* scene)
{
    AnimationsPool* layer = scene->getParticleLayer(1);
    for (int32_t i = 0; layer && i < layer->childrenCount(); ++i) {
        if (auto* leaves = dynamic_cast<ForestLeafsIntroParticles*>(layer->getChild(i)))
            return leaves;
    }
    return nullptr;
}
