#pragma once

class LevelChallenge;
class Mok2Popup;
class PopupDelegate;

/// The popup builders that read the level world, the economy's gifts or the store. Each returns its popup
/// autoreleased and not shown.
namespace PopupFactory {

/// The gift of power-ups for the tutorial: "%1" is their total, each kind on its own badge; button 1 is for the
/// delegate to act on.
Mok2Popup* createPowerupsTutorialPopup(PopupDelegate* delegate);
/// The seasonal item set's gift, with the store's picture of it when there is one; button 1 and the cross.
Mok2Popup* createWinterSetGiftPopup(PopupDelegate* delegate);
/// The gift a redeemed promo code brings, announced with the gift picture; button 1 and the cross. The caller
/// grants the gift and sets the delegate.
Mok2Popup* createPromoRedeemGiftPopup();
/// The challenge's goals one under another, "+" between two; its height grows with them. Close cross only.
Mok2Popup* createLevelChallengePopup(const LevelChallenge& challenge);

} // namespace PopupFactory
