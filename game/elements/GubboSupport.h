#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <initializer_list>

class Rope;

// Small helpers the title character's files share.
namespace gubbo {

constexpr float kDesignWidth = 640.0f;
constexpr float kRadiansToDegrees = 57.29577951f;

void play(int64_t sound);
/// Stop, then play: a sound still playing starts again.
void restart(int64_t sound);
/// One of the sounds, each with equal chance.
void playOneOf(std::initializer_list<int64_t> sounds);
/// Seconds to the next idle variation: a whole number from 9 to 17.
float idleDelay();
/// Degrees brought into 0..360.
float wrapDegrees(float degrees);
/// The rope joins a balloon to the body.
bool tiesToBalloon(const Rope* rope, const b2Body* body);

} // namespace gubbo
