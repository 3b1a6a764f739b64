#pragma once

class BaseElement;
class DailySpinDelegate;
class View;

/// The daily rewards as the menu, the level and the developer screen open them. The daily-rewards feature
/// registers it in the service locator; without it no daily reward opens.
class DailyRewardScreens {
public:
    virtual ~DailyRewardScreens() = default;
    /// The daily gift's screen, autoreleased, not initialised.
    virtual View* createDailyGift() = 0;
    /// The ads-free edition's daily spin, autoreleased, initialised with its owner (stored, not retained).
    virtual BaseElement* createDailySpin(DailySpinDelegate* owner) = 0;
};
