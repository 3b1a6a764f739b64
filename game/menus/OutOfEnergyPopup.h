#pragma once

#include "game/menus/EnergyPopupDelegate.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/EnergyHelper.h"
#include "game/widgets/Mok2Popup.h"
#include "nxkit/ui/PopupDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RoyalBundleSale;
namespace nxad {
class InterstitialSystem;
}

/// Offered when the energy runs out: the time to the next unit, a full refill for coins, a rewarded video for a
/// few units (ads on) and the royal bundle while it can be bought. It follows the energy and hides once an energy
/// change leaves it full, except during its own refill, which ends with the thank-you.
class OutOfEnergyPopup : public Mok2Popup, public EnergyHelper::EnergyChangedDelegate, public PopupDelegate {
public:
    enum ButtonId : int32_t { WatchVideo = 1, Refill = 2 };
    static constexpr char kName[] = "OutOfEnergyPopup";
    static constexpr char kStoreSource[] = "map_energypopup_full";
    static constexpr int32_t kRefillCost = 500;

    /// What the popup offers beside the refill for coins: a rewarded video, and the store (its coins page when the
    /// coins are short, and the royal bundle). Without the store, short coins open the coins popup.
    struct Offers {
        bool video = false;
        bool store = false;
        /// As this build's switches have them.
        static Offers ofThisBuild() { return {areAdsEnabled(), isStoreEnabled()}; }
    };

    /// Constructed, count 1, not initialised.
    static OutOfEnergyPopup* alloc() { return new OutOfEnergyPopup(); }
    /// Initialised and autoreleased, not shown; the delegate is not retained and may be null.
    static OutOfEnergyPopup* create(EnergyPopupDelegate* delegate, Offers offers);
    const char* className() const override { return "OutOfEnergyPopup"; }
    /// Built and listening to the energy.
    OutOfEnergyPopup* init() override;
    void dealloc() override;

    void onButtonPressed(int32_t buttonId) override;
    void energyChanged(int32_t energy) override;
    /// The refill's thank-you has ended.
    void popupDismissed(Popup* popup) override;
    void popupCustomButtonPressed(Popup*, int32_t) override {}

    /// The countdown to the next unit; empty when full or less than a second away.
    BaseElement* getCountdownHolder() const { return countdownHolder; }
    /// The option buttons in their order; the royal bundle card, null when not offered.
    const std::vector<BaseElement*>& getOptionButtons() const { return optionButtons; }
    BaseElement* getBundleButton() const { return bundleButton; }
    RoyalBundleSale* getBundleSale() const { return bundleSale.get(); }

    EnergyPopupDelegate* energyDelegate = nullptr;

    /// The rewarded-video system; the ads lie above the menus, so start-up installs it. Unset, no video is ready.
    static inline std::function<nxad::InterstitialSystem*()> videoSystem;

protected:
    OutOfEnergyPopup();
    ~OutOfEnergyPopup() override;

private:
    BaseElement* createContent(float width);
    BaseElement* createOptions(float width);
    BaseElement* createOptionButton(int32_t kind, int32_t amount, BaseElement* priceTag);
    void refreshTimer();
    void refill();
    void watchVideo();

    BaseElement* countdownHolder = nullptr;
    BaseElement* bundleButton = nullptr;
    std::vector<BaseElement*> optionButtons;
    std::unique_ptr<RoyalBundleSale> bundleSale;
    /// Given before init, which builds the options from them.
    Offers offers;
    bool refilling = false;
    bool listening = false;
};
