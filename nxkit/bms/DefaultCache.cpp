/*
 * Downloads the packs and images of queued banners into the caches folder, one banner at a time. A
 * configuration update or the periodic timer posts a CacheRequest, and whoever answers it hands
 * banners in through cache(). Each download holds a token of m_pendingDownloads; when the count
 * falls to 0, the listener runs processQueue() for the next banner. Files are written under
 * temporary names and renamed when complete, because a file under its final name is what counts as
 * cached. Packs are unzipped on a worker if there is a thread manager, while reporting and token
 * release go back to the main thread.
 */
#include "nxkit/bms/DefaultCache.h"

#include "nxkit/bms/AssetId.h"
#include "nxkit/bms/BmsEvents.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IScheduler.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ThreadType.h"
#include "nxkit/core/ZipExtractor.h"
#include "nxkit/platform/ios/INetworkManager.h"

#include <exception>
#include <filesystem>

namespace NX3::Bms {

namespace {

    const char kFolder[] = "bms_banners/";

    /// Final names all start with "banner_", so no id can make one of these.
    std::string temporaryPath(const std::string& path)
    {
        // Expects a path that starts with kFolder and cuts its 12 characters off:
        // "bms_banners/banner_image_7" becomes "bms_banners/.part_banner_image_7". Staying in the
        // same folder lets the later rename be a plain move.
        return kFolder + std::string(".part_") + path.substr(sizeof(kFolder) - 1);
    }

    std::vector<uint8_t> readBody(HttpResponse& response)
    {
        std::vector<uint8_t> bytes;
        if (!response.body) {
            return bytes;
        }
        uint8_t chunk[16384];
        // A read of 0 bytes ends the loop; a broken connection is not seen here, which is why
        // isUsableReply() is asked first.
        while (const uint64_t count = response.body->read(chunk, sizeof(chunk))) {
            bytes.insert(bytes.end(), chunk, chunk + count);
        }
        return bytes;
    }

    void removeAll(const std::string& fullPath)
    {
        // Errors are dropped, since this is only cleanup. An empty path, as fullPath() gives
        // without a file system, is skipped.
        std::error_code error;
        if (!fullPath.empty()) {
            std::filesystem::remove_all(fullPath, error);
        }
    }

    /// Replaces whatever lies at `to` (a file or a folder) by `from`.
    bool moveIntoPlace(const std::string& from, const std::string& to)
    {
        if (from.empty() || to.empty()) {
            return false;
        }
        std::error_code error;
        // A rename can replace a file but not a folder with content, so an old folder has to go
        // first.
        if (std::filesystem::is_directory(to, error)) {
            std::filesystem::remove_all(to, error);
        }
        std::filesystem::rename(from, to, error);
        return !error;
    }

    /// Failed downloads log one line and leave nothing, so the next request retries.
    bool isUsableReply(const HttpResponse& response, const char* asset, const std::string& id)
    {
        if (response.status != HttpStatus::Ok) {
            log(LogLevel::Error, LogTags::Ads, std::string("Couldn't download BMS ") + asset + " # %1: wrong HTTP code - '%2'.", id,
                response.status);
            return false;
        }
        // The status arrives before the body, so a reply can be Ok and still have broken off
        // midway. Both have to be checked before the body is stored.
        if (response.failed.load(std::memory_order_acquire)) {
            log(LogLevel::Error, LogTags::Ads, std::string("Couldn't download BMS ") + asset + " # %1: connection broken.", id);
            return false;
        }
        return true;
    }

    /// Extracts the saved archive beside itself under a temporary name, then renames the
    /// folder and last the archive into place: the archive marks a complete pack.
    bool extractPack(const std::shared_ptr<Services>& services, FileSystemLocation location, const std::string& partArchive,
        const std::string& archivePath, const std::string& directoryPath)
    {
        const std::string archiveFull = DefaultCache::fullPath(services, location, partArchive);
        const std::string directoryFull = DefaultCache::fullPath(services, location, temporaryPath(directoryPath));
        bool ok = false;
        if (archiveFull.empty() || directoryFull.empty()) {
            log(LogLevel::Error, LogTags::Ads, "Couldn't unarchive BMS pack: some of the paths are incorrect.");
        } else {
            // Clears what an interrupted earlier try may have left, so old entries cannot mix with
            // the new ones.
            removeAll(directoryFull);
            ok = DefaultCache::unzipPack(archiveFull, directoryFull);
            if (ok) {
                log(LogLevel::Trace, LogTags::Ads, "Successfully unarchived BMS pack on device.");
            } else {
                log(LogLevel::Error, LogTags::Ads, "Couldn't unarchive BMS pack: unknown problem.");
            }
        }
        // The order matters because isPackCached() looks at the archive only. If the program stops
        // between the two moves, the folder is there but the archive is not, so the pack is
        // fetched again and the folder replaced.
        ok = ok && moveIntoPlace(directoryFull, DefaultCache::fullPath(services, location, directoryPath));
        ok = ok && moveIntoPlace(archiveFull, DefaultCache::fullPath(services, location, archivePath));
        // Only the temporary names are removed. If just the archive's move failed, the new folder
        // stays in place without its archive and does not count as cached.
        if (!ok) {
            removeAll(directoryFull);
            removeAll(archiveFull);
        }
        return ok;
    }

    /// Where one downloaded pack goes.
    struct PackTarget {
        std::string id;
        FileSystemLocation location = FileSystemLocation::Caches;
        std::string archivePath;
        std::string directoryPath;
    };

    // Keeps the two failures apart so that each gets its own log line; the result travels from the
    // worker to the main thread as this plain value.
    enum class PackOutcome { NotSaved, NotUnarchived, InPlace };

    /// Writes the reply's archive and unarchives it into place: the slow part, fit for a worker.
    PackOutcome storePack(const std::shared_ptr<Services>& services, const PackTarget& target, HttpResponse& response)
    {
        const std::string partArchive = temporaryPath(target.archivePath);
        // The body is read and saved in one step, so its bytes are freed before the unzipping
        // starts.
        if (!DefaultCache::saveAsset(services, target.location, partArchive, readBody(response))) {
            return PackOutcome::NotSaved;
        }
        return extractPack(services, target.location, partArchive, target.archivePath, target.directoryPath)
            ? PackOutcome::InPlace
            : PackOutcome::NotUnarchived;
    }

    void logPackOutcome(const std::string& id, PackOutcome outcome)
    {
        switch (outcome) {
        case PackOutcome::NotSaved:
            log(LogLevel::Error, LogTags::Ads, "Error while saving BMS pack # %1.", id);
            break;
        case PackOutcome::NotUnarchived:
            log(LogLevel::Error, LogTags::Ads, "Error while unarchiving BMS pack # %1.", id);
            break;
        case PackOutcome::InPlace:
            log(LogLevel::Info, LogTags::Ads, "BMS pack # %1 has been successfully downloaded, saved & unarchived.", id);
            break;
        }
    }

    /// Stores the pack on a worker when there are workers, then reports and lets the queue go on from the
    /// main thread's tasks: unzipping a large pack takes many frames' worth of inflating and writing.
    void storePackOffMainThread(std::shared_ptr<Services> services, PackTarget target, std::shared_ptr<HttpResponse> response,
        std::shared_ptr<Token> token)
    {
        const auto threads = services->get<IThreadManager>();
        if (!threads) {
            // Without a thread manager the whole work runs on the calling thread, and the token is
            // released at the end just the same.
            logPackOutcome(target.id, storePack(services, target, *response));
            token->release();
            return;
        }
        // plain: the manager outlives the tasks its workers run, and the last hold of it must not go on a worker
        IThreadManager* manager = threads.get();
        // a headless frame waits for it, so the pack lands on the same frame however busy the machine is
        auto work = std::make_shared<BackgroundWork>();
        threads->addTask(ThreadType::Worker,
            [manager, work, services = std::move(services), target = std::move(target), response = std::move(response),
                token = std::move(token)]() mutable {
                const PackOutcome outcome = storePack(services, target, *response);
                // The reply is no longer needed once the pack is stored, so the worker drops its
                // hold before handing over.
                response.reset();
                // what the main thread's services and token hold is let go there, never on this worker
                manager->addTask(ThreadType::Main,
                    [services = std::move(services), id = std::move(target.id), token = std::move(token), outcome] {
                        logPackOutcome(id, outcome);
                        // Releasing may bring the count to 0, which runs processQueue() at once.
                        // That touches the queue, so it has to happen on the main thread.
                        token->release();
                    });
                // Let go only after the main-thread task is queued, so that whoever waits for the
                // work finds the report already waiting.
                work.reset();
            });
    }

} // namespace

DefaultCache::DefaultCache(std::shared_ptr<Services> services, Url packsUrl, Url imagesUrl, int32_t periodSeconds)
    : HasServices(std::move(services))
    , m_packsUrl(std::move(packsUrl))
    , m_imagesUrl(std::move(imagesUrl))
{
    // Restarts the queue when the last download of a banner ends, whether it succeeded or not.
    m_pendingDownloads.setListener([this](int64_t count) {
        if (count == 0) {
            processQueue();
        }
    });
    // The parameter was moved from in the initializer list and hides the member of the same name,
    // so the member must be reached through this->.
    if (const auto bus = this->services->get<EventBus>()) {
        m_configurationUpdated = bus->subscribeVoid<Events::ConfigurationUpdated>([this](const Events::ConfigurationUpdated& event) {
            if (const auto bus = this->services->get<EventBus>()) {
                bus->post(Events::CacheRequest {*this, event.configuration});
            }
        });
    }
    // Turns off only the timer; the subscription above stays, so configuration updates still lead
    // to requests.
    if (periodSeconds < 1) {
        log(LogLevel::Info, LogTags::Ads, "Periodic BMS assets caching is disabled.");
        return;
    }
    if (const auto scheduler = this->services->get<IScheduler>()) {
        m_periodicRequest = scheduler->schedule([this] { postCacheRequest(); }, static_cast<float>(periodSeconds));
    }
}

void DefaultCache::postCacheRequest()
{
    const auto configuration = services->get<IConfiguration>();
    const auto bus = services->get<EventBus>();
    // Before a configuration service is registered the timer's tick passes without effect.
    if (configuration && bus) {
        bus->post(Events::CacheRequest {*this, *configuration});
    }
}

// Banners with an unusable id are turned away before they reach the queue. While a download is
// running, the banner just waits, as processQueue() then returns at once.
void DefaultCache::cache(const std::shared_ptr<BannerData>& banner)
{
    if (!banner || !hasAcceptableIds(*banner, true)) {
        return;
    }
    m_queue.push_back(banner);
    processQueue();
}

FileSystemLocation DefaultCache::location()
{
    return FileSystemLocation::Caches;
}

std::string DefaultCache::packDirectoryPath(const BannerData& banner)
{
    return formatString("bms_banners/banner_pack_%1", banner.packId);
}

// Shares its stem with the folder: pack "7" has the archive "banner_pack_7.zip" and the folder
// "banner_pack_7".
std::string DefaultCache::packArchivePath(const BannerData& banner)
{
    return formatString("bms_banners/banner_pack_%1.zip", banner.packId);
}

std::string DefaultCache::imagePath(const BannerData& banner)
{
    return formatString("bms_banners/banner_image_%1", banner.imageId);
}

// Tests the archive and not the folder, because extractPack() moves the archive last. The ids are
// checked before a path is built from them.
bool DefaultCache::isPackCached(const BannerData& banner)
{
    const auto fileSystem = services->get<IFileSystem>();
    return !banner.packId.empty() && hasAcceptableIds(banner, false) && fileSystem
        && fileSystem->fileExists(location(), packArchivePath(banner));
}

bool DefaultCache::isImageCached(const BannerData& banner)
{
    const auto fileSystem = services->get<IFileSystem>();
    return !banner.imageId.empty() && hasAcceptableIds(banner, false) && fileSystem
        && fileSystem->fileExists(location(), imagePath(banner));
}

// An empty id passes, as a banner may have only a pack or only an image. One bad id refuses the
// whole banner.
bool DefaultCache::hasAcceptableIds(const BannerData& banner, bool logRefusal)
{
    for (const std::string* id : {&banner.packId, &banner.imageId}) {
        if (id->empty() || isAcceptableAssetId(*id)) {
            continue;
        }
        // The insert succeeds only the first time, so a bad id offered again with each request is
        // logged once.
        if (logRefusal && m_refusedIds.insert(*id).second) {
            log(LogLevel::Error, LogTags::Ads, "BMS banner # %1 has an unusable asset id '%2'; it is never cached.", banner.id, *id);
        }
        return false;
    }
    return true;
}

// Runs through cached banners without pause and stops at the first one that starts a download. If
// A is cached and B lacks both assets, A is popped, B starts two downloads, and the loop ends
// until both tokens are released.
void DefaultCache::processQueue()
{
    while (!m_queue.empty() && !m_pendingDownloads.isActive()) {
        // Held by value, because the pop destroys the queue's own pointer while the banner is
        // still in use.
        const std::shared_ptr<BannerData> banner = m_queue.front();
        m_queue.pop_front();
        if (isPackCached(*banner)) {
            log(LogLevel::Trace, LogTags::Ads, "No need to cache BMS pack # %1 - already cached.", banner->packId);
        } else {
            downloadAndCachePack(*banner);
        }
        if (isImageCached(*banner)) {
            log(LogLevel::Trace, LogTags::Ads, "No need to cache BMS image # %1 - already cached.", banner->imageId);
        } else {
            downloadAndCacheImage(*banner);
        }
    }
}

void DefaultCache::downloadAndCachePack(const BannerData& banner)
{
    const auto network = services->get<INetworkManager>();
    // A banner without a pack also lands here, since isPackCached() is false for an empty id.
    // Returning before a token is taken keeps the queue moving.
    if (banner.packId.empty() || !network) {
        return;
    }
    HttpRequest request;
    request.url = m_packsUrl;
    request.url.setQueryParameter("id", banner.packId);
    // an archive of a playable's files, whose every entry the zip reader bounds again
    request.maxBodyBytes = Host::kArchiveReplyLimit;
    log(LogLevel::Trace, LogTags::Ads, "Downloading BMS pack from URL: '%1'...", request.url.toString());

    // the callback owns the token, so a dropped request still lets the queue go on
    auto token = std::make_shared<Token>(m_pendingDownloads.acquire());
    // The callback copies the id, location and paths, since the banner reference need not last
    // until the reply comes. It also captures the services instead of the cache object.
    network->sendRequest(request, static_cast<int>(ThreadType::Main), HttpCallbackPolicy::OnComplete,
        [token, services = services, id = banner.packId, location = location(), archivePath = packArchivePath(banner),
            directoryPath = packDirectoryPath(banner)](std::shared_ptr<HttpResponse> response) {
            if (response && isUsableReply(*response, "pack", id)) {
                // The token goes along, so the download counts as pending until the pack is
                // unzipped, not just received.
                storePackOffMainThread(services, {id, location, archivePath, directoryPath}, std::move(response), token);
                return;
            }
            token->release();
        });
}

void DefaultCache::downloadAndCacheImage(const BannerData& banner)
{
    const auto network = services->get<INetworkManager>();
    if (banner.imageId.empty() || !network) {
        return;
    }
    HttpRequest request;
    request.url = m_imagesUrl;
    request.url.setQueryParameter("id", banner.imageId);
    request.maxBodyBytes = Host::kFileReplyLimit;
    log(LogLevel::Trace, LogTags::Ads, "Downloading BMS image from URL: '%1'...", request.url.toString());

    // Taken before the request is sent, so the count is already up whenever the callback runs.
    auto token = std::make_shared<Token>(m_pendingDownloads.acquire());
    network->sendRequest(request, static_cast<int>(ThreadType::Main), HttpCallbackPolicy::OnComplete,
        [token, services = services, id = banner.imageId, location = location(), path = imagePath(banner)](
            std::shared_ptr<HttpResponse> response) {
            if (response && isUsableReply(*response, "image", id)) {
                const std::string partPath = temporaryPath(path);
                // Unlike a pack, an image is saved right here on the main thread. The final name
                // appears only after a full write, so isImageCached() does not see a half-written
                // file.
                if (saveAsset(services, location, partPath, readBody(*response))
                    && moveIntoPlace(fullPath(services, location, partPath), fullPath(services, location, path))) {
                    log(LogLevel::Info, LogTags::Ads, "BMS image # %1 has been successfully downloaded & saved.", id);
                } else {
                    removeAll(fullPath(services, location, partPath));
                    log(LogLevel::Error, LogTags::Ads, "Error while saving BMS image # %1.", id);
                }
            }
            token->release();
        });
}

bool DefaultCache::saveAsset(const std::shared_ptr<Services>& services, FileSystemLocation location, const std::string& path,
    const std::vector<uint8_t>& bytes)
{
    const auto fileSystem = services->get<IFileSystem>();
    if (!fileSystem) {
        log(LogLevel::Error, LogTags::Ads, "Couldn't save BMS asset: file system service doesn't exist.");
        return false;
    }
    const std::shared_ptr<IFile> file = fileSystem->createFile(location, path);
    if (!file) {
        log(LogLevel::Error, LogTags::Ads, "Couldn't save BMS asset: couldn't create a file on device.");
        return false;
    }
    // an empty reply is no asset: a short write of any kind fails the save
    const bool written = !bytes.empty() && file->write(bytes.data(), bytes.size());
    // Closed before the file is removed on failure, or renamed or unzipped by the caller on
    // success.
    file->close();
    if (!written) {
        fileSystem->removeFile(location, path);
        log(LogLevel::Error, LogTags::Ads, "Couldn't save BMS asset: couldn't write data to the file.");
        return false;
    }
    log(LogLevel::Trace, LogTags::Ads, "Successfully saved BMS asset on device.");
    return true;
}

// An empty result means there is no file system; extractPack(), moveIntoPlace() and removeAll()
// each check for it.
std::string DefaultCache::fullPath(const std::shared_ptr<Services>& services, FileSystemLocation location, const std::string& path)
{
    const auto fileSystem = services->get<IFileSystem>();
    if (!fileSystem) {
        log(LogLevel::Error, LogTags::Ads, "Can't specify full file path: file system service doesn't exist.");
        return {};
    }
    return fileSystem->getFullPath(location, path);
}

bool DefaultCache::unzipPack(const std::string& archivePath, const std::string& directoryPath)
{
    // The extractor can fail by throwing or by returning false. Both end as a logged false, so no
    // exception leaves the worker's task from here and extractPack() can clean up.
    try {
        ZipExtractor extractor(archivePath);
        if (extractor.extractAll(directoryPath)) {
            return true;
        }
    } catch (const std::exception& error) {
        log(LogLevel::Error, LogTags::IO, "Error while unzipping %1: %2", archivePath, error.what());
        return false;
    }
    // each refused entry has its own line above
    log(LogLevel::Error, LogTags::IO, "Error while unzipping %1", archivePath);
    return false;
}

} // namespace NX3::Bms
