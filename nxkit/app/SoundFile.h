#pragma once

#include "nxkit/app/SoundSamples.h"

#include <cstddef>
#include <cstdint>

/// Turns the bytes of a ".caf" sound file into samples a platform buffer takes:
/// linear PCM of 8 or 16 bits (big-endian swapped, signed 8-bit made unsigned)
/// or IMA4 decoded to 16 bits; one or two channels. Anything else is refused:
/// false with a log line naming `name`.
bool decodeSoundFile(const uint8_t* bytes, size_t size, const char* name, SoundSamples& out);
