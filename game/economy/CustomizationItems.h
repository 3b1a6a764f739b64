#pragma once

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

} // namespace CustomizationItems
