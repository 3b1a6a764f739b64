#pragma once

#include <array>
#include <cstdint>
#include <map>

class ZMapLoader;

/// The expected MD5 of each level of a pack, by level index; an empty slot matches nothing.
using LevelDigestSlots = std::array<const char*, 24>;

/// Packs 0-6 and the extra-levels packs 50 and 51, generated from the shipped level files.
const std::map<int32_t, LevelDigestSlots>& expectedLevelDigests();

/// The loader the check reads level files with, made on first use and kept.
ZMapLoader* levelDigestLoader();
/// The level file of (pack, level) is the shipped one, byte for byte. Every level passes
/// while the development switch is on, so edited levels keep their scores.
bool verifyLevelDigest(ZMapLoader* loader, int32_t pack, int32_t level);
