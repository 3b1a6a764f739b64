#pragma once

#include "nxkit/ui/ParticlesBaseElement.h"

/// How a one-shot burst of copies of a picture flies: the copies start white
/// and fade out over their life.
struct PictureBurst {
    float life = 0.0f, lifeVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f;
    float startScale = 0.0f, endScale = 0.0f;
    float gravityY = 0.0f;
};

/// Sets the system to emit nothing by itself and to send its particles as the burst says.
void applyPictureBurst(ParticlesBaseElement& system, const PictureBurst& burst);
