#pragma once

#include "nxkit/core/Shared.h"
#include "nxkit/ui/Texture2D.h"

#include <cstdint>
#include <functional>
#include <future>
#include <string>

class Texture2D;
class ZData;

/// Which file-name prefix a single picture gets.
enum ImageKind : int32_t {
    ImageKindConfig = 0,
    ImageKindVideo = 1,
    ImageKindPlaylist = 2,
    ImageKindPack = 3,
};

/// Where a picture comes from.
enum ImageSource : int32_t {
    /// A single image fetched by id.
    ImageSourceSingle = 0,
    /// The "preview" picture of a pack.
    ImageSourcePackPreview = 1,
    /// The "background" picture of a pack.
    ImageSourcePackBackground = 2,
};

using TextureReference = utility::shared<Texture2D>;
using ImageLoadedCallback = std::function<void(TextureReference)>;

/// The video channel's cache of the feeder reply and its pictures.
class ICacheStorage {
public:
    virtual ~ICacheStorage() = default;
    /// True when a fresh, non-empty reply was stored; false keeps the stored one. Main thread.
    virtual std::future<bool> requestConfig() = 0;
    /// Completes with the texture, or empty when the picture cannot be had; onLoaded (may be
    /// empty) gets the same value, with the storage's lock held. Any thread.
    virtual std::future<TextureReference> requestImage(const std::string& id, int32_t kind, int32_t source,
        const std::string& packId, ImageLoadedCallback onLoaded) = 0;
    /// The stored reply; empty when there is none.
    virtual utility::shared<ZData> getConfig() = 0;
    virtual bool hasConfig() = 0;
};
