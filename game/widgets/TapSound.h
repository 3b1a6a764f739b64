#pragma once

/// One of the two menu tap sounds, at random with equal chance, once at full volume. Nothing without a sound
/// manager.
void playTapSound();
