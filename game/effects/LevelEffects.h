#pragma once

#include <box2d/box2d.h>

#include <initializer_list>

class BaseElement;
class FlashAnimation;
class Image;
class GameScene;
class ParticlesBaseElement;

/// Strength of an impact's particles: clamp((max(impulse, 0.15) - 0.05) / 0.1, 0.45, 1).
/// The floor of 0.15 makes it 1 for every impulse that raises an effect.
float impactStrength(float normalImpulse);

/// The environment's impact particles where a moving object struck owner, as
/// the owner's child; nothing below an impulse of 0.05. True when an effect
/// was asked for.
bool createImpactEffect(BaseElement* owner, const b2Vec2& point, const b2Vec2& normal, float normalImpulse);

/// A particle system of the environment, or null for an environment without one.
ParticlesBaseElement* createImpactParticles(int32_t environment, const b2Vec2& point, float angleDegrees,
                                            float strength);
/// The backing of a grab: one of the two holders of the environment's decor
/// atlas (the forest's outside the seven locations), centred and scaled.
Image* createEnvironmentHookImage(int32_t environment, float scale);

/// The layers of the element file's clips, all shown (a loaded layer rests hidden in
/// the clips it has no part in, and playing a clip hides but never shows), centred;
/// null when the element file is not loaded.
FlashAnimation* createShownAnimationParts(int64_t resource, std::initializer_list<int32_t> clips);
/// A particle's picture: the layers of the element file's clip, all shown,
/// centred; null when the element file is not loaded.
BaseElement* createParticlePart(int64_t resource, int32_t clip);

/// The environment's effect layers; null where an environment has none.
BaseElement* createBackgroundEffects(int32_t environment, bool hasWater);
BaseElement* createForegroundEffects(int32_t environment, GameScene* scene, bool hasWater);
