#pragma once

struct RunSeed;

/// Seeds the game's random source from the run and routes the framework's own draws through it: the particles
/// (the result screen's confetti among them) always, a first start's device identifier for a repeatable seed
/// only (a window's identifier keeps the system's entropy).
void seedRunRandomness(const RunSeed& seed);
