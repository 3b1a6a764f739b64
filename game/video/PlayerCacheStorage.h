#pragma once

#include "game/video/DefaultCacheStorage.h"

/// The game's picture cache: a download that brings no bytes (no network) does
/// not fail its picture. The queue then puts the pictures already on disk first,
/// pauses, and tries again once the video screen has updated for 1.5 seconds.
class PlayerCacheStorage : public DefaultCacheStorage {
public:
    using DefaultCacheStorage::DefaultCacheStorage;

    /// Drives the retry pause; main thread, every frame of the video screen.
    void update(float dt);

    bool isQueuePaused() const { return queuePaused; }
    float getPauseTime() const { return pauseTime; }

protected:
    bool isPausedLocked() const override { return queuePaused; }
    bool onDownloadWithoutData(const std::shared_ptr<TempImageInfo>& entry) override;

private:
    /// Written by worker threads and tested by update before it locks, so atomic.
    std::atomic<bool> queuePaused {false};
    float pauseTime = 0.0f;
};
