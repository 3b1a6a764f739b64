#pragma once

#include "game/video/IRemoteUrlLoaderDelegate.h"

#include <cstdint>
#include <string>

/// The feeder's single-image (kind 0, "images?") or pack (kind 1, "packs?") request.
class DefaultImageLoaderDelegate : public IRemoteFileLoaderDelegate {
public:
    enum FileKind : int32_t { Images = 0, Packs = 1 };

    explicit DefaultImageLoaderDelegate(int32_t fileKind);
    ZString* getUrl() override;
    void setFileId(const ZString* fileId) override;

private:
    std::string fileId;
    int32_t fileKind = Images;
};
