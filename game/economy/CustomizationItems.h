#pragma once

#include <cstdint>

class ZString;

/// What the player wears: which kind a full item id is, and the selected item of each kind.
/// Read by the level world as well as the store, so it lives with the counters. Main thread only.
namespace CustomizationItems {

/// Full item ids by kind ("hatred" counts as a hat).
bool isHatId(ZString* itemId);
bool isCandySkinId(ZString* itemId);
bool isFingertraceId(ZString* itemId);

/// The first selected item of each kind, else the first item of the kind.
ZString* getSelectedHat();
ZString* getSelectedCandySkin();
ZString* getSelectedFingertrace();

/// The numbers the missions and the level give the worn hat and finger trace ("hatred" and
/// "fingertracered" are 6); 1, the default item, when none is selected.
int32_t getSelectedHatNumber();
int32_t getSelectedFingertraceNumber();

} // namespace CustomizationItems
