#pragma once

class ZString;

/// Where the achievement layer reports progress; Game Center once the
/// scorer is started, none before.
class AchievementReporter {
public:
    virtual ~AchievementReporter() = default;
    /// True exactly when this report completed the achievement for the first time.
    virtual bool reportAchievementPercent(ZString* identifier, double percent) = 0;
    /// True when the service shows no completion banner of its own.
    virtual bool notificationsSuppressed() = 0;
};
