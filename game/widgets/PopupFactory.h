#pragma once

#include <cstdint>

class Popup;
class ZString;

/// The product's popups that are built so far: plain stand-ins of a white
/// panel, a text and caption buttons.
namespace PopupFactory {

/// A message with one caption button of the given id; the back key is swallowed. Autoreleased.
Popup* createMessagePopup(ZString* text, ZString* buttonCaption, int32_t buttonId);
/// The terms notice; its button (id 1) accepts. Autoreleased.
Popup* createTermsOfServicePopup(bool firstShowing);

} // namespace PopupFactory
