#pragma once

class Achievement;
class AchievementNotificationView;

/// Makes the notification elements; installed by the product.
class AchievementNotificationFabric {
public:
    virtual ~AchievementNotificationFabric() = default;
    /// A new autoreleased element for the achievement.
    virtual AchievementNotificationView* createNotification(Achievement* achievement) = 0;
};
