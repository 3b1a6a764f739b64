#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>

class CoinsIndicator;
class EnergyIndicator;
class MedalsIndicator;
class StatusBarDelegate;

/// The strip across the top of the map: coins, medals and energy. Other screens show it plain,
/// without buttons and medals.
class StatusBar : public BaseElement, public ButtonDelegate {
public:
    enum Mode : int32_t { ACHIEVEMENTS = 0, MAP = 1, RESULT_SCREEN = 2, STORE = 3 };

    /// Constructed, count 1, not initialised; the caller runs `initWithMode` and autoreleases.
    static StatusBar* alloc();

    const char* className() const override { return "StatusBar"; }
    /// delegate is kept, not retained; only the map passes one.
    virtual StatusBar* initWithMode(int32_t mode, StatusBarDelegate* delegate);
    void onButtonPressed(int32_t id) override;
    void update(float delta) override;

    CoinsIndicator* getCoinsIndicator() const { return coinsIndicator; }
    EnergyIndicator* getEnergyIndicator() const { return energyIndicator; }
    MedalsIndicator* getMedalsIndicator() const { return medalsIndicator; }

    int32_t mode = 0;
    StatusBarDelegate* delegate = nullptr;
    CoinsIndicator* coinsIndicator = nullptr;
    MedalsIndicator* medalsIndicator = nullptr;
    EnergyIndicator* energyIndicator = nullptr;

protected:
    StatusBar() = default;

private:
    /// Centres the medals in the gap between the coins and the energy.
    void placeMedals();
};
