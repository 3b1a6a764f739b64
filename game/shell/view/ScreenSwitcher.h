#pragma once

#include <cstdint>

class View;
class ZDictionary;

/// What the product's screens ask of the root controller: switching to
/// another screen and the parameters the last switch carried.
class ScreenSwitcher {
public:
    /// Through the loading screen; parameters may be null.
    virtual void switchToChild(int32_t index, ZDictionary* parameters) = 0;
    virtual ZDictionary* getSwitchParameters() = 0;
    /// Retains the new dictionary (or null) and releases the old one.
    virtual void setSwitchParameters(ZDictionary* parameters) = 0;
    /// Through the compass screen, which shows the picture `snapshotForCompass` took of the screen
    /// being left; a root without one switches as `switchToChild` does.
    virtual void switchToChildThroughCompass(int32_t index, ZDictionary* parameters) { switchToChild(index, parameters); }
    /// The compass screen draws the view into the picture it shows under its next switch.
    virtual void snapshotForCompass(View*) {}
    /// Once per install, for a player who is not under age: asks to register for remote notifications.
    virtual void requestPushRegistration() {}

    /// The application's root view as a switcher; null before it exists.
    static ScreenSwitcher* root();

protected:
    ~ScreenSwitcher() = default;
};
