/*
 * Seeds GameRandom, then makes it the source of particle draws and, for a repeatable seed, of
 * device identifiers.
 */
#include "game/app/RunRandomness.h"

#include "game/shell/GameRandom.h"
#include "nxkit/platform/host/HostProgram.h"
#include "nxkit/platform/ios/DeviceUUID.h"
#include "nxkit/ui/ParticlesSystem.h"

void seedRunRandomness(const RunSeed& seed)
{
    GameRandom::seed(seed.value);
    ParticlesSystem::randomSource = GameRandom::next;
    DeviceUUID::randomSource = seed.repeatable ? std::function<uint32_t()>(GameRandom::next) : nullptr;
}
