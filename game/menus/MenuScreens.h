#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <string>

class View;
class ZString;

/// What the settings family's screens share.
namespace MenuScreens {

constexpr int8_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr int32_t kBackKey = 0;
/// The no-connection message.
constexpr int32_t kNoConnectionText = 106;
/// The gap between the items of the cloud and reset screens' columns.
constexpr float kColumnGap = 16.0f;

/// The back key (key 0), unless the screen has one: a tap sound, then the screen leaves; with blockedWhileBusy
/// it stays while the busy overlay shows. The key always counts as handled.
void addBackKey(View* screen, bool blockedWhileBusy);
/// The full-screen background and the vignette over it.
void addBackground(BaseElement* screen);
/// The cloud and reset screens' columns: nine tenths of the screen's width.
float columnWidth();
/// The back button in the bottom-left corner.
void addBackButton(View* screen, int32_t id);
/// The menu's tap sound, one of two at random from the runtime's seedable source.
void playTapSound();
/// The no-connection message popup, shown on the screen; null shows it over the running screen.
void showNoConnection(BaseElement* screen);
/// A failed payment: the store's message under "Error" while online, else the no-connection message.
void showPurchaseFailure(BaseElement* screen, ZString* message);
/// The language stored under "PREFS_LOCALE"; empty when none is.
std::string currentLocale();

} // namespace MenuScreens
