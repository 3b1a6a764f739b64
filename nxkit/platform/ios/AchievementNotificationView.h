#pragma once

#include "nxkit/ui/BaseElement.h"

class Achievement;

/// The element that announces an earned achievement; the product supplies it.
class AchievementNotificationView : public BaseElement {
public:
    const char* className() const override { return "AchievementNotificationView"; }

    virtual AchievementNotificationView* initWithAchievement(Achievement* achievement) = 0;
    /// Brings the banner in; when it has gone it takes itself out of the
    /// queue with `Achievement::removeNotification`.
    virtual void showNotification() = 0;
};
