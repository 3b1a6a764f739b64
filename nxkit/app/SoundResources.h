#pragma once

#include <cstdint>

class OALSound;

/// What the sound manager and its backend ask the application's resource
/// manager about a resource number. No resource manager: nothing is known.
namespace SoundResources {

/// -1 when the number has no record.
int32_t kind(int64_t number);
/// Kinds 2 and 4.
bool isEffect(int32_t kind);
/// Kind 3.
bool isMusic(int32_t kind);
/// The loaded sound of the number, or null.
OALSound* loaded(int64_t number);

} // namespace SoundResources
