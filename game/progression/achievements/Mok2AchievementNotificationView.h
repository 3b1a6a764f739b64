#pragma once

#include "nxkit/platform/ios/AchievementNotificationFabric.h"
#include "nxkit/platform/ios/AchievementNotificationView.h"
#include "nxkit/ui/TimelineDelegate.h"

/// The in-game banner of a completed achievement: the shared completion panel with the
/// achievement's icon, its name and a fixed line, sliding up from the bottom of the current
/// screen for 3 s. The framework keeps the queue; each banner starts the next at its end.
class Mok2AchievementNotificationView : public AchievementNotificationView, public TimelineDelegate {
public:
    static constexpr char kContainerName[] = "AchivementContainer";

    const char* className() const override { return "Mok2AchievementNotificationView"; }
    Mok2AchievementNotificationView* initWithAchievement(Achievement* achievement) override;
    /// Slides the banner at the head of the queue in, when there is a screen; a head that slid
    /// already only leaves the queue.
    void showNotification() override;
    void timelineFinished(Timeline* timeline) override;
};

/// The framework's maker of banners; installed once by the root controller.
class Mok2AchievementsNotificationFabric : public AchievementNotificationFabric {
public:
    AchievementNotificationView* createNotification(Achievement* achievement) override;
};
