#pragma once

#include "nxkit/bms/ICache.h"
#include "nxkit/core/HasServices.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/TokenSource.h"
#include "nxkit/core/Url.h"

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

namespace NX3::Bms {

/// Downloads one banner's pack and picture at a time from the feeder and keeps
/// them under "bms_banners/" in the caches folder. An asset is written under a
/// temporary name and renamed into place only when whole, so a failure leaves
/// nothing and the next request tries again.
class DefaultCache : public ICache, public HasServices {
public:
    /// A period below 1 second disables the periodic cache request.
    DefaultCache(std::shared_ptr<Services> services, Url packsUrl, Url imagesUrl, int32_t periodSeconds);

    void cache(const std::shared_ptr<BannerData>& banner) override;
    FileSystemLocation location() override;
    std::string packDirectoryPath(const BannerData& banner) override;
    std::string packArchivePath(const BannerData& banner) override;
    std::string imagePath(const BannerData& banner) override;
    bool isPackCached(const BannerData& banner) override;
    bool isImageCached(const BannerData& banner) override;

    /// Writes the bytes under a temporary name, then renames it to the path.
    /// False, with nothing left behind, for no bytes or any failure.
    static bool saveAsset(const std::shared_ptr<Services>& services, FileSystemLocation location,
        const std::string& path, const std::vector<uint8_t>& bytes);
    /// The location's root followed by the path; empty without a file system.
    static std::string fullPath(const std::shared_ptr<Services>& services, FileSystemLocation location,
        const std::string& path);
    /// Extracts every entry below the directory; false when the archive cannot
    /// be read or an entry was refused.
    static bool unzipPack(const std::string& archivePath, const std::string& directoryPath);

private:
    void postCacheRequest();
    void processQueue();
    void downloadAndCachePack(const BannerData& banner);
    void downloadAndCacheImage(const BannerData& banner);
    /// Both ids are acceptable file-name parts; logs a refused id once.
    bool hasAcceptableIds(const BannerData& banner, bool logRefusal);

    Url m_packsUrl;
    Url m_imagesUrl;
    std::deque<std::shared_ptr<BannerData>> m_queue;
    TokenSource m_pendingDownloads;
    std::set<std::string> m_refusedIds;
    Subscription m_configurationUpdated;
    Subscription m_periodicRequest;
};

} // namespace NX3::Bms
