#pragma once

#include "game/widgets/Mok2Popup.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>

/// The screen that offers energy: told which way the player wants to get it.
class EnergyPopupDelegate {
public:
    virtual ~EnergyPopupDelegate() = default;
    virtual void onVideoAdRequest() = 0;
    virtual void onStoreRequest(int32_t category, const char* source) = 0;
};

/// Stand-in of the out-of-energy popup until the popups exist: a popup named "OutOfEnergyPopup"
/// with a video button and a store button; either tells the screen and closes the popup.
class OutOfEnergyPopup : public Mok2Popup, public PopupDelegate {
public:
    enum ButtonId : int32_t { WatchVideo = 1, OpenStore = 2 };
    static constexpr char kName[] = "OutOfEnergyPopup";
    static constexpr char kStoreSource[] = "map_energypopup_full";

    /// Autoreleased, not shown; the delegate is not retained.
    static OutOfEnergyPopup* create(EnergyPopupDelegate* delegate);
    const char* className() const override { return "OutOfEnergyPopup"; }

    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;

private:
    OutOfEnergyPopup() = default;

    EnergyPopupDelegate* energyDelegate = nullptr;
};
