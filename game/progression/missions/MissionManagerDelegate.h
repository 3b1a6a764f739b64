#pragma once

/// Told of the missions' changes. Listeners remove themselves before they go away.
class MissionManagerDelegate {
public:
    virtual ~MissionManagerDelegate() = default;
    virtual void onMissionsChanged() {}
    virtual void missionCompleted() {}
    /// The last queued mission notice has finished.
    virtual void missionNotificationsFinished() {}
};
