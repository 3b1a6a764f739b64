#pragma once

#include "game/video/ICacheStorage.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class IRemoteFileLoaderDelegate;
class IRemoteUrlLoaderDelegate;
class RemoteFileLoader;

/// One queued picture request, shared by the queue and the request in flight.
struct TempImageInfo {
    std::string id;
    int32_t kind = ImageKindVideo;
    /// Changed from a pack preview to a single image under the storage's lock.
    int32_t source = ImageSourceSingle;
    std::string packId;
    std::promise<TextureReference> promise;
    ImageLoadedCallback onLoaded;
};

/// Keeps the feeder reply as "video_config" and every picture as a file in the
/// caches folder, reused without expiry. Pictures come one at a time, in queue
/// order: read from disk on a detached thread, else downloaded. At most one
/// pack stays on disk. Made with std::make_shared: a disk read holds the storage.
class DefaultCacheStorage : public ICacheStorage, public std::enable_shared_from_this<DefaultCacheStorage> {
public:
    DefaultCacheStorage(std::shared_ptr<IRemoteUrlLoaderDelegate> configDelegate,
        std::shared_ptr<IRemoteFileLoaderDelegate> imagesDelegate, std::shared_ptr<IRemoteFileLoaderDelegate> packsDelegate);
    ~DefaultCacheStorage() override;

    std::future<bool> requestConfig() override;
    std::future<TextureReference> requestImage(const std::string& id, int32_t kind, int32_t source,
        const std::string& packId, ImageLoadedCallback onLoaded) override;
    utility::shared<ZData> getConfig() override;
    bool hasConfig() override;

    /// The caches-folder path of the entry's file: the pack for sources 1 and 2, else the single image.
    static std::string imagePath(const TempImageInfo& entry);
    /// The picture from the entry's file: a decoded (not uploaded) texture, or empty.
    static TextureReference createTexture(const TempImageInfo& entry);

protected:
    /// No entry starts while this is true; under mutex.
    virtual bool isPausedLocked() const { return false; }
    /// A download brought no bytes: the entry completes empty. Whether the queue goes on.
    virtual bool onDownloadWithoutData(const std::shared_ptr<TempImageInfo>& entry);

    void loadNextImage();
    void readDiskImage(const std::shared_ptr<TempImageInfo>& entry);
    /// With a texture the entry completes; without one a pack preview turns into a single image, anything else completes empty.
    void finishEntry(const std::shared_ptr<TempImageInfo>& entry, TextureReference texture);
    /// Sets the promise, calls onLoaded and takes the entry out of the queue; under mutex.
    void completeLocked(const std::shared_ptr<TempImageInfo>& entry, const TextureReference& texture);

    std::shared_ptr<RemoteFileLoader> configLoader;
    std::shared_ptr<IRemoteUrlLoaderDelegate> configDelegate;
    std::deque<std::promise<bool>> configWaiters;
    bool configInFlight = false;
    std::shared_ptr<RemoteFileLoader> imagesLoader;
    std::shared_ptr<IRemoteFileLoaderDelegate> imagesDelegate;
    std::deque<std::shared_ptr<TempImageInfo>> queue;
    std::shared_ptr<RemoteFileLoader> packsLoader;
    std::shared_ptr<IRemoteFileLoaderDelegate> packsDelegate;
    std::mutex mutex;
    /// Read outside the lock by the frame's checks, so atomic.
    std::atomic<bool> imageInFlight {false};

private:
    void onConfigLoaded(bool success, ZData* data);
    void onImageDownloaded(const std::shared_ptr<TempImageInfo>& entry, bool success, ZData* data);
    /// The downloaded bytes stored as the entry's file; false when they are not fit to keep.
    static bool storeDownload(const TempImageInfo& entry, const ZData* data);
};
