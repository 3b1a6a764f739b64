#pragma once

/// A reminder the system shows while the game is in the background.
class Mok2LocalNotification {
public:
    /// Removes this notification's pending system notifications.
    virtual void cancel() = 0;
    /// Registers this notification with the system when it applies.
    virtual void schedule() = 0;
    virtual ~Mok2LocalNotification() = default;
};
