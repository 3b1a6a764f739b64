#pragma once

#include "nxkit/ui/ParticlesBaseElement.h"

/// How a one-shot burst of copies of a picture flies: the copies start white
/// and fade out over their life.
struct PictureBurst {
    float life, lifeVariance;
    float speed, speedVariance;
    float angle, angleVariance;
    float startScale, endScale;
    float gravityY;
};

/// Sets the system to emit nothing by itself and to send its particles as the burst says.
void applyPictureBurst(ParticlesBaseElement& system, const PictureBurst& burst);
