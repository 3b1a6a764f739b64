#pragma once

#include <functional>

class AnimatedButtonEx;
class BaseElement;
class Mok2Popup;
class GatesNode;

/// The popup of a closed gate: title, the medals still missing, an unlock line, a buy button (id 2) and a watch
/// button (id 1); the timed variant adds a countdown. Every block sits where its marker stands below the popup's
/// top marker. The popup is the buttons' delegate; its own delegate, the gate, acts on ids 1 and 2.
namespace GatesPopup {

Mok2Popup* createPopup(GatesNode* gate);
/// onTimerEnd runs once, when the countdown finishes.
Mok2Popup* createPopupWithTimer(GatesNode* gate, const std::function<void()>& onTimerEnd);
/// Shown and touchable only while a video can open the gate; asked again every second.
AnimatedButtonEx* createWatchAdsButton();

BaseElement* createHeader();
BaseElement* createTimerHeader();
BaseElement* createTimer(GatesNode* gate, const std::function<void()>& onTimerEnd);
BaseElement* createMedalsText(int missingMedals);
BaseElement* createUnlockText();
BaseElement* createBuyButton(GatesNode* gate);

/// Whether a rewarded video is ready and the gates configuration lets videos open gates. Both live above this
/// library, so start-up installs the real question; until then no video is offered.
inline std::function<bool()> videoOfferAvailable = [] { return false; };

} // namespace GatesPopup
