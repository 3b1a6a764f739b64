#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <functional>

class BaseElement;
class Mok2Popup;
class PopupDelegate;
class ZString;

/// Builders of the product's standard popups: a `Mok2Popup` with the standard frame, a content element, an optional
/// button row straddling the frame's bottom edge, an optional close cross and the dimming layer. Sizes come from
/// the popup art's layout markers. Every builder returns its popup autoreleased and not shown. Button id 0 closes
/// the popup; other ids reach the delegate's `popupCustomButtonPressed`.
namespace PopupFactory {

/// Horizontal room for a popup's text.
float getTextWidth();
/// From the frame's top edge to the text's top.
float getDefaultTopMargin();
/// From the text's bottom to the frame's bottom edge.
float getDefaultBottomMargin();
/// Where the button row's centre sits against the frame's bottom edge.
float getButtonOffset();

Mok2Popup* createPopup(bool withCloseButton, float height);
/// Tall enough for the content and the margins (negative: the defaults); a content wider than the text width
/// shrinks to it when shrinkToFit is set, keeping the height. buttons may be null.
Mok2Popup* createPopupWithContent(BaseElement* content, BaseElement* buttons, bool withCloseButton, bool shrinkToFit,
                                  float topMargin = -1.0f, float bottomMargin = -1.0f);
/// A rich-text message with one "OK" button, id 0 when closes, else 1; onClose, when callable, runs after the
/// popup has handled every click of it.
Mok2Popup* createMessagePopupRT(ZString* text, bool closes, bool withCloseButton, const std::function<void()>& onClose);
/// A plain big-font message with one "OK" button, id 0 when closes, else 1.
Mok2Popup* createMessagePopup(ZString* text, bool closes);
/// Yes (1) and No (2).
Mok2Popup* createQuestionPopup(ZString* text);
/// The template's "%1" becomes the coins, or the energy when coins is 0; Yes and No carry the given ids.
Mok2Popup* createPriceQuestionPopup(ZString* textTemplate, int32_t energy, int32_t coins, int32_t yesId, int32_t noId);

Mok2Popup* createCloudProgressPopup();
Mok2Popup* createUnlockBonusLevelsPopup(int32_t count);
Mok2Popup* createLockedPackPopup(int32_t count);
Mok2Popup* createCloudRestoreResultPopup(bool ok);
Mok2Popup* createForceUpdatePopup();
Mok2Popup* createCartoonQuestionPopup(int32_t energy, int32_t coins, PopupDelegate* delegate);
/// The first button is 1 when energy is not 0, else 2; the second is 3.
Mok2Popup* createAdsQuestionPopup(int32_t energy, int32_t coins, PopupDelegate* delegate);
Mok2Popup* createSkippedCartoonPopup(PopupDelegate* delegate);
Mok2Popup* createNoAdsPopup(PopupDelegate* delegate);
Mok2Popup* createSkippedAdsPopup(PopupDelegate* delegate);
Mok2Popup* createNoInternetPopup(PopupDelegate* delegate);
/// Title, text, links to the terms (page 2) and the privacy policy (page 1) in the language stored under
/// "PREFS_LOCALE", and Accept (id 0, closes). first picks the first showing's texts, else the updated terms'.
Mok2Popup* createTermsOfServicePopup(bool first);
/// The social network invitation: remembers under "PREFS_TARGETSALE_FACEBOOK_POPUP" that it was shown; Connect is
/// 1, the cross 0. Named "facebook".
Mok2Popup* createFacebookConnectPopup(PopupDelegate* delegate);
/// A hint to use power-ups; its button (1) is for the delegate to act on.
Mok2Popup* createUsePowerupsPopup(PopupDelegate* delegate);
/// The notice after logging out of the social network; its button closes it.
Mok2Popup* createFacebookLogoutPopup(PopupDelegate* delegate);
/// A warning before an in-app purchase; button 1. The caller sets the delegate.
Mok2Popup* createIapWarningPopup();
/// The device maker's store gift popup: none on this platform.
Mok2Popup* createSamsungGiftPopup();
/// A power-up badge: the HUD's counter badge at its final pose, showing count in its "_container_text" and the
/// icon, moved by (dx, dy), in its "_container_icon". An empty element when the HUD animation is not loaded.
BaseElement* createPowerupCounter(int32_t count, ResourceId icon, float dx, float dy);
/// Congratulations on finishing the game, with the achievements and medals earned of all; close cross only.
Mok2Popup* createGameCompletedPopup();
/// The icon on its circle over a pill reading "value/maximum", both printed as they are.
BaseElement* createProgressCounter(ResourceId icon, int32_t value, int32_t maximum);

} // namespace PopupFactory
