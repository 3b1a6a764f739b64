#pragma once

#include <cstdint>

class XMLNode;
class ZString;

// What a map file may say. The map comes from a web host as well as the bundle, so its counts
// and numbers are bounded where they are read; each value clamped or refused gets one line
// naming the node, the attribute and the value as written.

/// Objects (nodes and the pot, letter and missions icon) of one map; the sample map has 69. A
/// map naming more is refused whole, so the next copy is read.
constexpr int32_t kMaxMapObjects = 4096;
/// Entries of one node's "children" list; a shipped node names at most 2.
constexpr int32_t kMaxMapChildren = 64;
/// A position or the map's width, in map units (the sample map is 2240 wide).
constexpr float kMaxMapCoordinate = 100000.0f;
/// A gate's medals (either sign: -1 is none, and a player holding more than asked sees how many
/// more), its coins and its wait in minutes (a year); a cost of -1 is none.
constexpr int64_t kMaxGateMedals = 100000;
constexpr int64_t kMaxGateCost = 1000000;
constexpr int64_t kMaxGateMinutes = 525600;
/// A gate's art variant (shipped: 0 to 2); its frame is counted from it.
constexpr int64_t kMaxGateArtVariant = 63;

/// The pack and level numbers of a level id ("pack-level", from 1; shipped: 7 packs of 24 levels) and a
/// cartoon's number (shipped: 1 to 7), as many as a map's objects. An id past them is refused: the level
/// reads as no level, the cartoon as number 0, so no progress is stored under a number no map can hold.
constexpr int64_t kMaxMapLevelNumber = kMaxMapObjects;
constexpr int64_t kMaxMapCartoonNumber = kMaxMapObjects;

/// The attribute clamped into min..max; absent reads as the default.
float mapFloat(const XMLNode* element, ZString* name, float defaultValue, float min, float max);
/// The whole number clamped into min..max; absent reads as the default.
int64_t mapInteger(const XMLNode* element, ZString* name, int64_t defaultValue, int64_t min, int64_t max);
/// mapInteger for a number read from the node's text rather than an attribute.
int64_t mapIntegerOf(const XMLNode* element, const char* what, int64_t value, int64_t min, int64_t max);
