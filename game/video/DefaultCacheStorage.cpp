/*
 * Fetches the feeder's config and pictures and keeps them as files; a picture already on disk is
 * not downloaded again. requestImage queues an entry, and loadNextImage starts the front one,
 * either as a disk read on a detached thread or as a download. By default each route ends by
 * completing the entry or turning it into a single image, clearing imageInFlight and calling
 * loadNextImage again, so the queue drains one picture at a time. The queue changes only under
 * mutex, and loadNextImage locks it itself, so it must be called with the mutex released.
 */
#include "game/video/DefaultCacheStorage.h"

#include "game/video/FeederIds.h"
#include "game/video/IRemoteUrlLoaderDelegate.h"
#include "game/video/RemoteFileLoader.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/platform/ios/ZNativeThreads.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/TexturePixelFormat.h"
#include "nxkit/ui/ZippedTexture2D.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const char kStorageTag[] = "DefaultCacheStorage";
const char kNoId[] = "noID";

// Empty when there is no caches path; createTexture and storeDownload take an empty path as having
// no file.
std::string cachesFile(const std::string& name)
{
    ZString* path = ZNative::getCachesPath(ZString::createWithStdString(name));
    return path ? path->getUtf8String() : std::string();
}

// The prefix becomes part of the file name on disk, so changing one leaves pictures already stored
// under the old name unused. It also keeps equal ids of different kinds apart.
const char* imagePrefix(int32_t kind)
{
    switch (kind) {
    case ImageKindConfig:
        return "video_config";
    case ImageKindVideo:
        return "video_video";
    case ImageKindPlaylist:
        return "video_playlist";
    case ImageKindPack:
        return "video_pack";
    default:
        return "video_default";
    }
}

bool usesPack(const TempImageInfo& entry)
{
    return entry.source == ImageSourcePackPreview || entry.source == ImageSourcePackBackground;
}

/// The id the entry's file is named and fetched by must be plain; anything else is never asked for.
bool isFetchableId(const std::string& id, const char* what)
{
    // Having no id is an ordinary case and stays silent; only a malformed one is logged.
    if (id == kNoId)
        return false;
    if (FeederIds::isValidFeederId(id))
        return true;
    NX3::log(NX3::LogLevel::Warning, kStorageTag, "Picture %1 \"%2\" is not a plain id; not fetched", what, id);
    return false;
}

/// A pack preview without a pack turns into the single image first.
bool isFetchableLocked(TempImageInfo& entry)
{
    // Has to come before usesPack, which decides whether packId or id is checked. A pack
    // background without a pack has no such substitute and is refused through its "noID".
    if (entry.source == ImageSourcePackPreview && entry.packId == kNoId)
        entry.source = ImageSourceSingle;
    if (usesPack(entry))
        return isFetchableId(entry.packId, "pack");
    if (entry.source == ImageSourceSingle)
        return isFetchableId(entry.id, "id");
    return false;
}

// Goes by the "video_pack" name that imagePath gives to packs, so the two must change together.
// The list may be null, which the loop condition covers.
void removeStoredPacks()
{
    ZArray<ZString>* names
        = ZNative::listDirectory(ZNative::getCachesDirectory(), ZString::createWithUtf8("video_pack"), nullptr);
    for (int32_t i = 0; names && i < names->count(); ++i)
        ZNative::removeFile(ZString::concat(ZNative::getCachesDirectory(), names->objectAtIndex(i)));
}

/// The pack's entry for the picture under any of its extensions; empty when it holds none (or does not open).
std::string packEntry(const std::string& archive, const char* picture)
{
    std::vector<NX3::ZipEntry> entries;
    try {
        entries = NX3::ZipExtractor(archive).getEntries();
    } catch (const std::exception&) {
        return {};
    }
    // The order is the preference: a pack holding both preview.png and preview.jpg gives the png.
    // Names are compared exactly, so "preview.PNG" is not found.
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        const std::string name = std::string(picture) + extension;
        const auto found = std::find_if(entries.begin(), entries.end(), [&name](const NX3::ZipEntry& e) { return e.name == name; });
        if (found != entries.end())
            return name;
    }
    return {};
}

TextureReference zippedTexture(const std::string& archive, const char* picture)
{
    // the entry is looked up first: a name the pack lacks is no fault, the one it holds failing to read is
    const std::string entry = packEntry(archive, picture);
    if (entry.empty()) {
        NX3::log(NX3::LogLevel::Info, kStorageTag, "Pack %1 holds no %2 picture", archive, picture);
        return {};
    }
    auto* texture = new ZippedTexture2D();
    // a failed init releases the texture itself
    if (!texture->initWithZipEntry(ZString::createWithStdString(archive), ZString::createWithStdString(entry), false,
            PIXEL_FORMAT_RGBA8888))
        return {};
    TextureReference made;
    made.reset(texture);
    return made;
}

// An archive that opens but lists no entries is refused as well.
bool opensAsZip(const std::string& path)
{
    try {
        return !NX3::ZipExtractor(path).getEntries().empty();
    } catch (const std::exception&) {
        return false;
    }
}

// Carries a disk read through the void pointer of a detached thread. Its shared pointers keep the
// storage and the entry alive until the read ends, even if the owner drops the storage meanwhile.
struct DiskRead {
    std::shared_ptr<DefaultCacheStorage> storage;
    std::shared_ptr<TempImageInfo> entry;
};

} // namespace

// Members are initialized in the order of their declaration, so each loader must stay declared
// before its delegate: the other way round, the move would empty the parameter before the loader
// copied it. The delegates are kept here as well so that loadNextImage can set the file id.
DefaultCacheStorage::DefaultCacheStorage(std::shared_ptr<IRemoteUrlLoaderDelegate> configDelegate,
    std::shared_ptr<IRemoteFileLoaderDelegate> imagesDelegate, std::shared_ptr<IRemoteFileLoaderDelegate> packsDelegate)
    : configLoader(std::make_shared<RemoteFileLoader>(configDelegate))
    , configDelegate(std::move(configDelegate))
    , imagesLoader(std::make_shared<RemoteFileLoader>(imagesDelegate))
    , imagesDelegate(std::move(imagesDelegate))
    , packsLoader(std::make_shared<RemoteFileLoader>(packsDelegate))
    , packsDelegate(std::move(packsDelegate))
{
}

DefaultCacheStorage::~DefaultCacheStorage() = default;

// Callers that ask during a fetch join it: three calls in a row start one load and get three
// futures, all set by onConfigLoaded. The waiters and the flag are not under mutex, so requests
// and the loader's callback must come on one thread.
std::future<bool> DefaultCacheStorage::requestConfig()
{
    configWaiters.emplace_back();
    std::future<bool> result = configWaiters.back().get_future();
    if (configInFlight)
        return result;
    // Set before load, so that a callback running inside load would not have its reset
    // overwritten.
    configInFlight = true;
    configLoader->load([this](bool success, ZData* data) { onConfigLoaded(success, data); });
    return result;
}

void DefaultCacheStorage::onConfigLoaded(bool success, ZData* data)
{
    // A failed or empty reply leaves the stored file alone: waiters get false, while getConfig can
    // still give the earlier reply.
    const bool fresh = success && data && data->length > 0;
    if (fresh)
        ZNative::writeFile(data, ZString::createWithStdString(cachesFile("video_config")), false);
    // a waiter's completion may ask again: it then waits for the next fetch
    std::deque<std::promise<bool>> waiters;
    waiters.swap(configWaiters);
    configInFlight = false;
    for (std::promise<bool>& waiter : waiters)
        waiter.set_value(fresh);
}

utility::shared<ZData> DefaultCacheStorage::getConfig()
{
    return utility::shared<ZData>(ZNative::readFile(ZString::createWithStdString(cachesFile("video_config"))));
}

bool DefaultCacheStorage::hasConfig()
{
    return ZNative::fileExists(ZString::createWithStdString(cachesFile("video_config")));
}

// Requests for the same picture are not merged: the second waits its turn and normally finds the
// file the first one stored. The future yields an empty texture when there is no picture. An entry
// with an unusable id can complete, onLoaded included, before this returns.
std::future<TextureReference> DefaultCacheStorage::requestImage(const std::string& id, int32_t kind, int32_t source,
    const std::string& packId, ImageLoadedCallback onLoaded)
{
    std::future<TextureReference> result;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto entry = std::make_shared<TempImageInfo>();
        entry->id = id;
        entry->kind = kind;
        entry->source = source;
        entry->packId = packId.empty() ? kNoId : packId;
        entry->onLoaded = std::move(onLoaded);
        result = entry->promise.get_future();
        queue.push_back(entry);
    }
    loadNextImage();
    return result;
}

// A pack's path depends on packId alone, so the preview and background of pack "7" share
// "video_pack_7" and one download serves both. A single video picture "12" is "video_video_12".
std::string DefaultCacheStorage::imagePath(const TempImageInfo& entry)
{
    if (usesPack(entry))
        return cachesFile(std::string("video_pack_") + entry.packId);
    return cachesFile(std::string(imagePrefix(entry.kind)) + "_" + entry.id);
}

TextureReference DefaultCacheStorage::createTexture(const TempImageInfo& entry)
{
    const std::string path = imagePath(entry);
    if (path.empty())
        return {};
    if (entry.source == ImageSourcePackPreview)
        return zippedTexture(path, "preview");
    if (entry.source == ImageSourcePackBackground)
        return zippedTexture(path, "background");
    FileTexture2D* texture = FileTexture2D::create();
    if (!texture->initWithFile(ZString::createWithStdString(path), false, PIXEL_FORMAT_RGBA8888) || !texture->hasImage)
        return {};
    return TextureReference(texture);
}

void DefaultCacheStorage::loadNextImage()
{
    std::shared_ptr<TempImageInfo> entry;
    std::shared_ptr<RemoteFileLoader> loader;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Entries at the front that can't be fetched complete empty right here, so a bad id
        // doesn't hold up those behind it. completeLocked takes each one off the queue, which
        // moves the loop on.
        while (!imageInFlight && !queue.empty() && !isPausedLocked()) {
            if (isFetchableLocked(*queue.front()))
                break;
            completeLocked(queue.front(), {});
        }
        if (imageInFlight || queue.empty() || isPausedLocked())
            return;
        // The entry stays in the queue while it is in flight, so a pack preview that turns into a
        // single image keeps its place at the front.
        entry = queue.front();
        const bool pack = usesPack(*entry);
        loader = pack ? packsLoader : imagesLoader;
        IRemoteFileLoaderDelegate* delegate = pack ? packsDelegate.get() : imagesDelegate.get();
        // All requests of one sort share this delegate, so its file id must stay put during the
        // load; imageInFlight, set under the same lock, keeps another entry from replacing it.
        delegate->setFileId(ZString::createWithStdString(pack ? entry->packId : entry->id));
        imageInFlight = true;
    }
    const std::string path = imagePath(*entry);
    if (ZNative::fileExists(ZString::createWithStdString(path))) {
        auto* read = new DiskRead {shared_from_this(), entry};
        try {
            // The thread's function takes over the raw pointer. If no thread starts, that function
            // never runs, and the handler below frees the job and reads on the calling thread.
            ZNative::runDetached(
                [](void* argument) {
                    std::unique_ptr<DiskRead> job(static_cast<DiskRead*>(argument));
                    ZNative::AutoreleasePoolScope pool;
                    job->storage->readDiskImage(job->entry);
                },
                read);
        } catch (const std::system_error&) {
            NX3::log(NX3::LogLevel::Warning, kStorageTag, "No thread for a disk read; the picture is read here");
            std::unique_ptr<DiskRead> job(read);
            readDiskImage(entry);
        }
        return;
    }
    // Old packs go only when another has to be downloaded, and before that download starts; if it
    // fails, no pack is left on disk.
    if (usesPack(*entry))
        removeStoredPacks();
    loader->load([this, entry](bool success, ZData* data) {
        onImageDownloaded(entry, success, data);
    });
}

void DefaultCacheStorage::readDiskImage(const std::shared_ptr<TempImageInfo>& entry)
{
    finishEntry(entry, createTexture(*entry));
}

// An override that returns false leaves the queue standing until something else calls
// loadNextImage.
bool DefaultCacheStorage::onDownloadWithoutData(const std::shared_ptr<TempImageInfo>& entry)
{
    std::lock_guard<std::mutex> lock(mutex);
    completeLocked(entry, {});
    imageInFlight = false;
    return true;
}

// No bytes go to onDownloadWithoutData; bytes from a failed load, or unfit to keep, complete the
// entry empty. Only a stored download reaches finishEntry, and with it the switch from pack
// preview to single image.
void DefaultCacheStorage::onImageDownloaded(const std::shared_ptr<TempImageInfo>& entry, bool success, ZData* data)
{
    if (!data || data->length <= 0) {
        if (onDownloadWithoutData(entry))
            loadNextImage();
        return;
    }
    if (!success || !storeDownload(*entry, data)) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            completeLocked(entry, {});
            imageInFlight = false;
        }
        loadNextImage();
        return;
    }
    if (!ZNative::fileExists(ZString::createWithStdString(imagePath(*entry))))
        NX3::log(NX3::LogLevel::Warning, kStorageTag, "Downloaded picture %1 is missing after the write", imagePath(*entry));
    // Decoded from the stored file rather than from data, so downloads and disk reads share
    // createTexture.
    finishEntry(entry, createTexture(*entry));
}

bool DefaultCacheStorage::storeDownload(const TempImageInfo& entry, const ZData* data)
{
    const std::string path = imagePath(entry);
    if (path.empty())
        return false;
    if (!usesPack(entry)) {
        if (!ZNative::isValidImageData(data))
            return false;
        ZNative::writeFile(data, ZString::createWithStdString(path), false);
        return true;
    }
    // a pack is reused for good, so an error page served as 200 must never become one
    const std::string download = path + ".download";
    // A pack is opened by path, so it is written under a side name first and takes its final name
    // only after the check. The side name also starts with "video_pack", so removeStoredPacks
    // clears a leftover.
    ZNative::writeFile(data, ZString::createWithStdString(download), false);
    const bool opens = opensAsZip(download);
    // With an error_code, a failed rename or remove doesn't throw; a pack missing afterwards shows
    // up in the warning in onImageDownloaded.
    std::error_code error;
    if (opens)
        std::filesystem::rename(download, path, error);
    else
        std::filesystem::remove(download, error);
    if (!opens)
        NX3::log(NX3::LogLevel::Warning, kStorageTag, "Pack %1 does not open as a zip; not stored", entry.packId);
    return opens;
}

// A pack preview without a texture is not completed: it becomes a single image, stays at the
// front, and loadNextImage runs it again by its own id. The second time its source is no longer a
// pack preview, so it completes either way and there is no endless retry.
void DefaultCacheStorage::finishEntry(const std::shared_ptr<TempImageInfo>& entry, TextureReference texture)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!texture && entry->source == ImageSourcePackPreview)
            entry->source = ImageSourceSingle;
        else
            completeLocked(entry, texture);
        imageInFlight = false;
    }
    loadNextImage();
}

// Each entry may come here only once, as setting a promise twice throws. onLoaded runs with the
// mutex held, so it must not call requestImage, which locks the same mutex.
void DefaultCacheStorage::completeLocked(const std::shared_ptr<TempImageInfo>& entry, const TextureReference& texture)
{
    entry->promise.set_value(texture);
    if (entry->onLoaded)
        entry->onLoaded(texture);
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (*it == entry) {
            // entry may be a reference to this very queue slot, so it must not be read after the
            // erase.
            queue.erase(it);
            break;
        }
    }
}
