#pragma once

#include "nxkit/bms/BannerData.h"
#include "nxkit/core/FileSystemLocation.h"

#include <memory>
#include <string>

namespace NX3::Bms {

/// Downloads banner pictures and packs into the caches folder. Paths are
/// relative to `location`.
class ICache {
public:
    virtual ~ICache() = default;
    /// Queues the banner's assets; what is already on disk is skipped.
    virtual void cache(const std::shared_ptr<BannerData>& banner) = 0;
    virtual FileSystemLocation location() = 0;
    /// The folder the pack is extracted into.
    virtual std::string packDirectoryPath(const BannerData& banner) = 0;
    virtual std::string packArchivePath(const BannerData& banner) = 0;
    virtual std::string imagePath(const BannerData& banner) = 0;
    /// The archive only appears once its extraction succeeded.
    virtual bool isPackCached(const BannerData& banner) = 0;
    virtual bool isImageCached(const BannerData& banner) = 0;
};

} // namespace NX3::Bms
