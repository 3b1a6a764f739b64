#pragma once

#include "nxkit/platform/ios/Prop.h"

class LevelNode;

namespace mok2::coinfruits {

/// The two event flags, kept for the life of the process.
const Prop<bool>& eventActive();
const Prop<bool>& alreadySawEvent();

/// The event is switched on in the registered configuration; false without one.
bool isEnabled();
bool isFixedRewardEnabled();
/// The event is on and the node's level is a coin level.
bool isCoinLevel(const LevelNode* node);
/// The current map level exists, the event is on and the level is a coin level.
bool isCoinFruitLevel();
/// The first unlocked coin level (packs 0 to 6, levels 0 to 23) without a
/// collected coin fruit; null when there is none.
LevelNode* findFirstUncollectedCoinLevel();
bool userAlreadySawEvent();
/// The preference that marks the event as running.
bool isEventActive();
/// On and not running yet.
bool shouldShowStartPopup();
/// Switched off while still running.
bool shouldShowEndPopup();
/// Clears only the running flag, so the start popup is due again while the event is on.
void resetEventActive();

/// Coin levels start at this map number (pack 0, level index 5).
constexpr int kFirstCoinLevel = 6;

} // namespace mok2::coinfruits
