#pragma once

class BaseElement;
class StatusBar;

/// The map screen, told the taps on the bar's two buttons.
class StatusBarDelegate {
public:
    virtual ~StatusBarDelegate() = default;
    virtual void onCoinsIndicatorPressed(StatusBar* bar, BaseElement* coinsIndicator) = 0;
    virtual void onEnergyIndicatorPressed(StatusBar* bar, BaseElement* energyIndicator) = 0;
};
