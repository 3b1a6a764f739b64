#pragma once

#include "game/banners/BaseBannerSystem.h"

#include <deque>
#include <string>

/// The more-games banners (type 2, or 8 with packs) in weight order, lightest first.
/// Type 8 also fetches each banner's pack, one at a time, into "bannerimage_<pack id>"
/// and unpacks its picture and icon beside it.
class MoreGamesBannerSystem : public BaseBannerSystem {
public:
    const char* className() const override { return "MoreGamesBannerSystem"; }
    void cacheWithXMLNode(XMLNode* root) override;
    /// Some banner's pack file is on disk.
    bool hasBanners() const override;

    /// The first banner with the id, or null. Borrowed.
    BaseBanner* bannerWithId(int32_t id) const;
    /// Fetches the front pending pack, then the next.
    void loadBannerData();

    /// The pack file, "bannerimage_<packId>", and its unpacked "image" and "icon" files.
    static std::string packPath(int32_t packId);
    static std::string extractedPath(int32_t packId, const std::string& folder, const std::string& extension);

    std::deque<int32_t> pendingPacks;

private:
    void unpack(int32_t packId);
};
