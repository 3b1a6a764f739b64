#pragma once

/// The owner of a daily spin (the main menu), told when it opens and when it has gone.
class DailySpinDelegate {
public:
    virtual ~DailySpinDelegate() = default;
    virtual void onDailySpinOpened() = 0;
    virtual void onDailySpinClosed() = 0;
};
