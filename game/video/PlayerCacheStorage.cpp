/*
 * Pauses the picture queue after a download without data, and lets update restart it once enough
 * frame time has passed.
 */
#include "game/video/PlayerCacheStorage.h"

#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <algorithm>

namespace {

const float kPlayerCacheRetrySeconds = 1.5f;

} // namespace

void PlayerCacheStorage::update(float dt)
{
    if (imageInFlight || !queuePaused)
        return;
    pauseTime += dt;
    if (pauseTime < kPlayerCacheRetrySeconds)
        return;
    pauseTime = 0.0f;
    {
        // The lock ends with this block, before loadNextImage runs.
        std::lock_guard<std::mutex> lock(mutex);
        queuePaused = false;
    }
    loadNextImage();
}

bool PlayerCacheStorage::onDownloadWithoutData(const std::shared_ptr<TempImageInfo>&)
{
    std::lock_guard<std::mutex> lock(mutex);
    // what is on disk is served first while the network is away
    std::stable_partition(queue.begin(), queue.end(), [](const std::shared_ptr<TempImageInfo>& entry) {
        // Each group keeps its order: missing A, stored B, missing C becomes B, A, C.
        return ZNative::fileExists(ZString::createWithStdString(imagePath(*entry)));
    });
    imageInFlight = false;
    queuePaused = true;
    return false;
}
