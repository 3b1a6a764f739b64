#pragma once

#include <cstdint>

class BaseElement;
class View;

/// What the settings family's screens share.
namespace MenuScreens {

/// The back key (key 0), unless the screen has one: a tap sound, then the screen leaves; with blockedWhileBusy
/// it stays while the busy overlay shows. The key always counts as handled.
void addBackKey(View* screen, bool blockedWhileBusy);
/// The full-screen background and the vignette over it.
void addBackground(BaseElement* screen);
/// The back button in the bottom-left corner.
void addBackButton(View* screen, int32_t id);
/// The menu's tap sound, one of two at random.
void playTapSound();

} // namespace MenuScreens
