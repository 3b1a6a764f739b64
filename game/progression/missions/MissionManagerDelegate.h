#pragma once

class MissionInstance;

/// Told about completed missions and the end of their banners. Listeners remove themselves
/// before they go away.
class MissionManagerDelegate {
public:
    virtual ~MissionManagerDelegate() = default;
    /// Never called by the manager; the missions popup's own change hook.
    virtual void onMissionsChanged() {}
    /// An event has just completed the mission (valid until the next rebuild).
    virtual void missionCompleted(MissionInstance* mission) { (void)mission; }
    /// A banner has ended and no further one could be shown.
    virtual void missionNotificationsFinished() {}
};
